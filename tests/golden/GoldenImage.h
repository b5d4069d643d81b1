#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A small RGBA picture, as kept in the repository.
struct GoldenImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

    static GoldenImage load(const std::string& path) {
        GoldenImage image;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return image;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!s) return image;
        image.width = s->w;
        image.height = s->h;
        image.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
        for (int y = 0; y < s->h; ++y)
            std::copy_n(static_cast<const uint8_t*>(s->pixels) + y * s->pitch, s->w * 4, image.at(0, y));
        SDL_FreeSurface(s);
        return image;
    }

    bool save(const std::string& path) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
        bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

    // Shrunk by a whole factor on both sides, each pixel the mean of its block; empty when the
    // sides are not that factor of the size asked.
    GoldenImage shrunk(int toWidth, int toHeight) const {
        GoldenImage out;
        if (toWidth <= 0 || width % toWidth || height % toHeight || width / toWidth != height / toHeight) return out;
        const int f = width / toWidth;
        out.width = toWidth;
        out.height = toHeight;
        out.rgba.resize(static_cast<size_t>(toWidth) * toHeight * 4);
        for (int y = 0; y < toHeight; ++y)
            for (int x = 0; x < toWidth; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < f; ++dy)
                        for (int dx = 0; dx < f; ++dx) sum += at(x * f + dx, y * f + dy)[c];
                    out.at(x, y)[c] = static_cast<uint8_t>((sum + f * f / 2) / (f * f));
                }
        return out;
    }
};

// How far a picture is from its golden: pixels with a channel further off than the tolerance.
struct GoldenDifference {
    static constexpr int CHANNEL_TOLERANCE = 24;  // of 255: smoothing and small colour moves
    static constexpr double MAX_FRACTION = 0.01;  // of the pixels: a few moved edges

    bool sameSize = false;
    int differing = 0;
    int maxDelta = 0;
    double fraction = 1;

    bool acceptable() const { return sameSize && fraction <= MAX_FRACTION; }

    static GoldenDifference between(const GoldenImage& a, const GoldenImage& b) {
        GoldenDifference d;
        d.sameSize = !a.empty() && a.width == b.width && a.height == b.height;
        if (!d.sameSize) return d;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                int worst = 0;
                for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.at(x, y)[c] - b.at(x, y)[c]));
                d.maxDelta = std::max(d.maxDelta, worst);
                d.differing += worst > CHANNEL_TOLERANCE;
            }
        d.fraction = static_cast<double>(d.differing) / (static_cast<double>(a.width) * a.height);
        return d;
    }
};
