#pragma once
#include <string>

#include "engine/core/Vec2.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A TrueType/OpenType file, opened once and set to each pixel size a text box asks for, so
// texts animated through many sizes still hold one face.
class Font {
public:
    explicit Font(std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return _path; }
    bool valid() const;
    // Whether the file is a face that measures and draws digits and letters, checked with the
    // font library whether or not this run renders.
    static bool readable(const std::string& path);
    // The face set to that size, until the next call; nullptr when the file cannot be opened or
    // fonts are unavailable (headless without rendering).
    TTF_Font* atSize(int pixelSize);
    // Text extent in pixels at that size; an estimate when the font cannot be opened.
    Vec2 measure(const std::string& text, int pixelSize);

private:
    std::string _path;
    TTF_Font* _face = nullptr;
    int _size = 0;
    bool _failed = false;
};

}  // namespace engine
