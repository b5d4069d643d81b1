#pragma once
#include <memory>
#include <string>

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// An image file as a texture. Pixels are read (and premultiplied) when a renderer exists;
// headless runs without rendering keep only the path. A texture that fails to load draws
// the fallback texture.
class Texture {
public:
    explicit Texture(std::string path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads the file now (when rendering); `strong` is a hint that the texture stays resident.
    bool load(bool strong = false);
    void setFilterLinear(bool linear) { _linear = linear; }
    const std::string& path() const { return _path; }
    bool loaded() const { return _loaded; }
    int width() const { return _w; }
    int height() const { return _h; }

    // The GPU texture, created on first use by the renderer; falls back when loading failed.
    SDL_Texture* sdlTexture();

    static void setFallback(std::shared_ptr<Texture> t);
    static const std::shared_ptr<Texture>& fallback();
    // Number of Texture objects alive (the weak cache's tests use it).
    static int liveCount();

private:
    std::string _path;
    bool _loaded = false;
    bool _failed = false;
    bool _linear = true;
    int _w = 0, _h = 0;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _tex = nullptr;
};

}  // namespace engine
