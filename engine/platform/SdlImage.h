#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Pixels in memory (surfaces) and on the GPU (textures) through SDL and SDL_image, for the
// scene's Texture and ImageDecoder.
namespace engine::sdl {

// The file's pixels as SDL_image reads them; nullptr when it cannot be read.
SDL_Surface* loadImage(const std::string& path);
void freeSurface(SDL_Surface* surface);
int surfaceWidth(const SDL_Surface* surface);
int surfaceHeight(const SDL_Surface* surface);
// Premultiplied 32-bit ARGB or ABGR words (alpha in the top byte, the layouts textures take
// as they are): converted only when the surface has another layout. Takes the surface.
SDL_Surface* premultiplied(SDL_Surface* raw);

SDL_Texture* createTexture(SDL_Renderer* renderer, SDL_Surface* surface);
void destroyTexture(SDL_Texture* texture);
void setTextureFilter(SDL_Texture* texture, bool linear);

}  // namespace engine::sdl
