/*
 * Turns a cairo image surface into PNG or JPEG bytes held in memory, with no temporary file. Both
 * encoders push their output through a callback that appends to a Bytes local to the call: cairo
 * passes it as the closure, SDL through the stream's user pointer. Each flushes pending cairo
 * drawing before the pixels are read and throws when encoding fails, so a caller gets whole
 * contents or an exception.
 */
#include "tools/bundlegen/writers/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

namespace bundlegen {

namespace {

cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

size_t appendRw(SDL_RWops* context, const void* data, size_t size, size_t count) {
    auto* out = static_cast<Bytes*>(context->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // SDL counts objects here, not bytes, so a full write answers with count.
    return count;
}

Sint64 sizeRw(SDL_RWops* context) {
    return static_cast<Sint64>(static_cast<Bytes*>(context->hidden.unknown.data1)->size());
}

// The sink only appends, so its position is its size, whatever offset is asked for.
Sint64 seekRw(SDL_RWops* context, Sint64, int) { return sizeRw(context); }

int closeRw(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

}  // namespace

Bytes ImageCodec::png(cairo_surface_t* surface) {
    Bytes out;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendPng, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("PNG encoding failed");
    return out;
}

Bytes ImageCodec::jpeg(cairo_surface_t* surface, int quality) {
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    // Cairo's ARGB32 and RGB24 are native-endian 32-bit words, the same layout as SDL's ARGB8888.
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), w, h, 32,
                                           cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_ARGB8888);
    if (!image) throw std::runtime_error(std::string("cannot wrap the picture: ") + SDL_GetError());
    Bytes out;
    SDL_RWops* sink = SDL_AllocRW();
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->size = sizeRw;
    sink->seek = seekRw;
    sink->read = nullptr;
    sink->write = appendRw;
    sink->close = closeRw;
    sink->hidden.unknown.data1 = &out;
    // The 1 hands the sink over: SDL_image closes it, and closeRw frees it. The bytes stay in out.
    int status = IMG_SaveJPG_RW(image, sink, 1, quality);
    // Frees only SDL's wrapper; the pixels still belong to the cairo surface.
    SDL_FreeSurface(image);
    if (status != 0 || out.empty()) throw std::runtime_error(std::string("JPEG encoding failed: ") + IMG_GetError());
    return out;
}

}  // namespace bundlegen
