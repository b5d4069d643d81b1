#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

namespace bundlegen {

using Bytes = std::vector<uint8_t>;

// Encodes cairo image surfaces as file contents. Both encoders are deterministic:
// no time stamps, no encoder state carried between calls.
class ImageCodec {
public:
    // PNG with straight alpha, through cairo's own writer.
    static Bytes png(cairo_surface_t* surface);
    // Baseline JPEG through SDL_image; the alpha channel is dropped, so draw opaque pictures.
    static Bytes jpeg(cairo_surface_t* surface, int quality);
};

}  // namespace bundlegen
