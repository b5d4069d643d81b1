#include "engine/scene/Font.h"

#include <SDL2/SDL_ttf.h>

#include "engine/io/Files.h"

namespace engine {

Font::Font(std::string path) : _path(std::move(path)) {}

Font::~Font() {
    // After TTF_Quit the face is gone with the library.
    if (_face && TTF_WasInit()) TTF_CloseFont(_face);
}

bool Font::valid() const { return !_failed && TTF_WasInit() && files::exists(_path); }

bool Font::readable(const std::string& path) {
    bool started = !TTF_WasInit();
    if (started && TTF_Init() != 0) return false;
    bool ok = false;
    if (TTF_Font* face = TTF_OpenFont(path.c_str(), 24)) {
        int w = 0, h = 0;
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(face, "0123456789 MENU", white);
        ok = drawn && TTF_SizeUTF8(face, "0123456789 MENU", &w, &h) == 0 && w > 0 && h > 0;
        if (drawn) SDL_FreeSurface(drawn);
        TTF_CloseFont(face);
    }
    // A run without rendering measures by estimate: leave the library as it was.
    if (started) TTF_Quit();
    return ok;
}

TTF_Font* Font::atSize(int pixelSize) {
    if (_failed || !TTF_WasInit() || pixelSize <= 0) return nullptr;
    // At 72 dots per inch a point is a pixel.
    if (!_face) {
        _face = TTF_OpenFont(_path.c_str(), pixelSize);
        if (!_face) {
            _failed = true;
            return nullptr;
        }
        _size = pixelSize;
    }
    if (_size != pixelSize) {
        if (TTF_SetFontSize(_face, pixelSize) != 0) return nullptr;
        _size = pixelSize;
    }
    return _face;
}

Vec2 Font::measure(const std::string& text, int pixelSize) {
    if (TTF_Font* font = atSize(pixelSize)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) return {static_cast<double>(w), static_cast<double>(h)};
    }
    // Roughly a condensed face's advance: half the size per character.
    double chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    return {chars * pixelSize * 0.5, static_cast<double>(pixelSize)};
}

}  // namespace engine
