/*
 * Decodes the PNG made for each icon size and checks its dimensions, two clear opposite corners,
 * and an opaque centre and lower edge.
 */
#include "tools/bundlegen/icons/AppIcon.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

namespace {

// The alpha of one pixel of a 32-bit surface.
Uint8 alphaAt(SDL_Surface* s, int x, int y) {
    // The pitch counts bytes, so a quarter of it steps one row in 32-bit pixels, padding included.
    Uint32 pixel = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return a;
}

}  // namespace

TEST(AppIconTest, EachSizeIsARoundedSquareDrawnAtThatSize) {
    for (int size : bundlegen::AppIcon::SIZES) {
        std::vector<uint8_t> png = bundlegen::AppIcon::png(size);
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
        ASSERT_NE(loaded, nullptr) << size;
        // alphaAt reads four bytes per pixel, whatever format the decoder chose.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, size);
        EXPECT_EQ(s->h, size);
        EXPECT_EQ(alphaAt(s, 0, 0), 0) << "rounded corners: " << size;
        EXPECT_EQ(alphaAt(s, size - 1, size - 1), 0) << size;
        EXPECT_EQ(alphaAt(s, size / 2, size / 2), 255) << "an opaque face: " << size;
        // At size 100 this samples row 89, a tenth above the last row.
        EXPECT_EQ(alphaAt(s, size / 2, size - 1 - size / 10), 255) << "snow to the border: " << size;
        SDL_FreeSurface(s);
    }
}
