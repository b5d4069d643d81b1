#pragma once
#include <cairo.h>

#include <string>

namespace bundlegen {

// A font file opened through FreeType for cairo text outlines. Read from the file
// itself, not looked up by family name, so the output does not depend on what the
// machine's font configuration prefers.
class FontFace {
public:
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    cairo_font_face_t* face() const { return _face; }
    // Makes this face current on the context at the size, unhinted: the same outlines at every
    // scale.
    void select(cairo_t* cr, double size) const;

private:
    cairo_font_face_t* _face = nullptr;
};

}  // namespace bundlegen
