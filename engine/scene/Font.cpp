#include "engine/scene/Font.h"

#include "engine/io/Files.h"
#include "engine/platform/SdlFont.h"

namespace engine {

Font::Font(std::string path) : _path(std::move(path)) {}

Font::~Font() {
    // After TTF_Quit the face is gone with the library.
    if (_face && sdl::fontsStarted()) sdl::closeFont(_face);
}

bool Font::valid() const { return !_failed && sdl::fontsStarted() && files::exists(_path); }

bool Font::readable(const std::string& path) { return sdl::fontReadable(path); }

TTF_Font* Font::atSize(int pixelSize) {
    if (_failed || !sdl::fontsStarted() || pixelSize <= 0) return nullptr;
    // At 72 dots per inch a point is a pixel.
    if (!_face) {
        _face = sdl::openFont(_path, pixelSize);
        if (!_face) {
            _failed = true;
            return nullptr;
        }
        _size = pixelSize;
    }
    if (_size != pixelSize) {
        if (!sdl::setFontSize(_face, pixelSize)) return nullptr;
        _size = pixelSize;
    }
    return _face;
}

Vec2 Font::measure(const std::string& text, int pixelSize) {
    if (TTF_Font* font = atSize(pixelSize)) {
        int w = 0, h = 0;
        if (sdl::textSize(font, text, w, h)) return {static_cast<double>(w), static_cast<double>(h)};
    }
    // Roughly a condensed face's advance: half the size per character.
    double chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    return {chars * pixelSize * 0.5, static_cast<double>(pixelSize)};
}

}  // namespace engine
