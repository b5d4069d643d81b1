#include "engine/platform/SdlImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace engine::sdl {

namespace {
// As SDL_PremultiplyAlpha rounds, for either layout: the three colour bytes scale alike.
void premultiply(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = p >> 24;
            if (a == 255) continue;
            Uint32 c0 = (p & 0xFF) * a / 255;
            Uint32 c1 = ((p >> 8) & 0xFF) * a / 255;
            Uint32 c2 = ((p >> 16) & 0xFF) * a / 255;
            row[x] = (a << 24) | (c2 << 16) | (c1 << 8) | c0;
        }
    }
}
}  // namespace

SDL_Surface* loadImage(const std::string& path) { return IMG_Load(path.c_str()); }

void freeSurface(SDL_Surface* surface) { SDL_FreeSurface(surface); }

int surfaceWidth(const SDL_Surface* surface) { return surface->w; }

int surfaceHeight(const SDL_Surface* surface) { return surface->h; }

SDL_Surface* premultiplied(SDL_Surface* s) {
    if (!s) return nullptr;
    Uint32 format = s->format->format;
    // A page is already 32-bit with alpha on top (ABGR from PNG): premultiplied where it lies,
    // and the texture takes that layout, so nothing is copied or converted.
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!converted) return nullptr;
        s = converted;
    }
    premultiply(s);
    return s;
}

SDL_Texture* createTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    return SDL_CreateTextureFromSurface(renderer, surface);
}

void destroyTexture(SDL_Texture* texture) { SDL_DestroyTexture(texture); }

void setTextureFilter(SDL_Texture* texture, bool linear) {
    SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace engine::sdl
