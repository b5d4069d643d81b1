#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ImageDecoder.h"

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

// An image file as a texture. Pixels are read (and premultiplied) when a renderer exists;
// headless runs without rendering keep only the path and read the image size from the file's
// header. A texture that fails to load draws the fallback texture.
class Texture {
public:
    explicit Texture(std::string path);
    // A texture over pixels made in memory (rendered text); takes the surface.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads the file now; when rendering its pixels are read and put on the GPU at once, so no
    // draw waits for them. `strong` is a hint that the texture stays resident.
    bool load(bool strong = false);
    // As load, but the pixels are read on a worker thread and put on the GPU by the first
    // uploadDecoded after they are ready (or by the first draw, which then waits for them).
    // The size is known at once.
    bool loadInBackground();
    // Puts textures whose pixels a worker has finished on the GPU, oldest first, while the
    // frame's uploads stay under UPLOAD_BUDGET (one at least); the platform calls it once a
    // frame before drawing.
    static void uploadDecoded();
    // Bytes one frame puts on the GPU before the rest waits for the next: pictures read ahead
    // together (the airport's, under a run's start screen) go up over a few frames instead of
    // stalling one by the time of them all.
    static constexpr double UPLOAD_BUDGET = 8.0 * 1024 * 1024;
    // Textures whose pixels a worker has finished and that wait to go up.
    static int readyToUpload();
    // Whether the pixels are on the GPU of the current renderer.
    bool uploaded() const;
    void setFilterLinear(bool linear) { _linear = linear; }
    const std::string& path() const { return _path; }
    bool loaded() const { return _loaded; }
    int width() const { return _w; }
    int height() const { return _h; }

    // The GPU texture, created on first use by the renderer; falls back when loading failed.
    // nullptr when there is no renderer.
    SDL_Texture* sdlTexture();

    // The renderer textures are made for (set by the platform; nullptr: pixels are never read).
    // Changing it drops every GPU texture made for the old one.
    static void setRenderer(SDL_Renderer* renderer);
    static SDL_Renderer* renderer();

    static void setFallback(std::shared_ptr<Texture> t);
    static const std::shared_ptr<Texture>& fallback();
    // Number of Texture objects alive (the weak cache's tests use it).
    static int liveCount();
    // Bytes of pixels held by live textures that have loaded, in memory, on the GPU or on a
    // worker's way there (four per pixel). Headless runs count what a renderer would hold, by
    // the sizes in the files' headers, so a run's textures can be followed without drawing.
    static double liveBytes();
    struct Resident {
        std::string path;
        double bytes = 0;
    };
    // The textures liveBytes counts, largest first.
    static std::vector<Resident> residents();
    // Bytes of pixels put on the GPU so far (benchmarks count those that fall in a frame of play).
    static double uploadedBytes();
    // Image files read so far: headless the size from the header, with a renderer the pixels
    // put on the GPU (decoded on the game's thread or a worker's).
    static int fileReads();
    // Wall-clock seconds spent putting pixels on the GPU so far (benchmarks tell a frame's share).
    static double uploadSeconds();
    // Draws or loads that had to wait for a worker still reading the texture's pixels.
    static int decodeWaits();

private:
    // Counted by liveBytes and residents: loaded, or on a worker's way there.
    bool _resident() const { return _loaded && !_failed; }
    double _bytes() const { return 4.0 * _w * _h; }

    std::string _path;
    bool _loaded = false;
    bool _failed = false;
    bool _linear = true;
    bool _inMemory = false;  // pixels came from fromSurface: keep them, there is no file
    int _w = 0, _h = 0;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _tex = nullptr;
    uint64_t _generation = 0;  // renderer generation _tex belongs to
    bool _texLinear = true;
    std::shared_ptr<ImageDecoder::Job> _decoding;  // pixels being read on a worker
    bool _readPixels();
};

}  // namespace engine
