/*
 * Opens a font file with FreeType, wraps it as a cairo font face and makes it current on a
 * context. The FreeType library and face travel as user data on the cairo face, so their lifetime
 * follows cairo's references and not this object's. Each failure in the constructor undoes the
 * steps before it, because the destructor does not run when a constructor throws.
 */
#include "tools/bundlegen/kit/FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace bundlegen {

namespace {

struct FreeTypeHandles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// Only its address matters: cairo uses it to identify the attached data.
cairo_user_data_key_t FREETYPE_KEY;

// Cairo may keep the face in its caches after we let go of it, so the FreeType
// handles are released only when cairo drops its last reference.
void releaseFreeType(void* data) {
    auto* handles = static_cast<FreeTypeHandles*>(data);
    // The face belongs to the library, so it goes first.
    FT_Done_Face(handles->face);
    FT_Done_FreeType(handles->library);
    delete handles;
}

}  // namespace

FontFace::FontFace(const std::string& path) {
    auto* handles = new FreeTypeHandles;
    if (FT_Init_FreeType(&handles->library) != 0) {
        delete handles;
        throw std::runtime_error("cannot start FreeType");
    }
    if (FT_New_Face(handles->library, path.c_str(), 0, &handles->face) != 0) {
        FT_Done_FreeType(handles->library);
        delete handles;
        throw std::runtime_error("cannot open font " + path);
    }
    _face = cairo_ft_font_face_create_for_ft_face(handles->face, FT_LOAD_NO_HINTING);
    if (cairo_font_face_set_user_data(_face, &FREETYPE_KEY, handles, releaseFreeType) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(_face);
        // The callback was not attached, so the handles must be released by hand.
        releaseFreeType(handles);
        throw std::runtime_error("cannot attach font " + path);
    }
}

FontFace::~FontFace() { cairo_font_face_destroy(_face); }

void FontFace::select(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, _face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    // The context keeps its own copy of the options.
    cairo_font_options_destroy(options);
}

}  // namespace bundlegen
