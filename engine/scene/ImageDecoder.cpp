#include "engine/scene/ImageDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

namespace engine {

ImageDecoder::Job::~Job() {
    if (_surface) SDL_FreeSurface(_surface);
}

bool ImageDecoder::Job::ready() const {
    std::lock_guard lock(_mutex);
    return _finished;
}

SDL_Surface* ImageDecoder::Job::take() {
    std::unique_lock lock(_mutex);
    _done.wait(lock, [this] { return _finished; });
    SDL_Surface* s = _surface;
    _surface = nullptr;
    return s;
}

ImageDecoder& ImageDecoder::get() {
    static ImageDecoder decoder;
    return decoder;
}

ImageDecoder::ImageDecoder() {
    // Two workers keep the program's thread a core of its own on a small machine; more than
    // four only fight over memory bandwidth.
    unsigned cores = std::thread::hardware_concurrency();
    unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
    for (unsigned i = 0; i < count; ++i) _workers.emplace_back([this] { _work(); });
}

ImageDecoder::~ImageDecoder() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    for (auto& worker : _workers) worker.join();
}

std::shared_ptr<ImageDecoder::Job> ImageDecoder::queue(const std::string& path) {
    auto job = std::make_shared<Job>();
    job->_path = path;
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(job);
    }
    _wake.notify_one();
    return job;
}

void ImageDecoder::_work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        SDL_Surface* surface = decode(job->_path);
        {
            std::lock_guard lock(job->_mutex);
            job->_surface = surface;
            job->_finished = true;
        }
        job->_done.notify_all();
    }
}

SDL_Surface* ImageDecoder::decode(const std::string& path) { return premultiplied(IMG_Load(path.c_str())); }

SDL_Surface* ImageDecoder::premultiplied(SDL_Surface* s) {
    if (!s) return nullptr;
    Uint32 format = s->format->format;
    // A page is already 32-bit with alpha on top (ABGR from PNG): premultiplied where it lies,
    // and the texture takes that layout, so nothing is copied or converted.
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!converted) return nullptr;
        s = converted;
    }
    _premultiply(s);
    return s;
}

// As SDL_PremultiplyAlpha rounds, for either layout: the three colour bytes scale alike.
void ImageDecoder::_premultiply(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = p >> 24;
            if (a == 255) continue;
            Uint32 c0 = (p & 0xFF) * a / 255;
            Uint32 c1 = ((p >> 8) & 0xFF) * a / 255;
            Uint32 c2 = ((p >> 16) & 0xFF) * a / 255;
            row[x] = (a << 24) | (c2 << 16) | (c1 << 8) | c0;
        }
    }
}

}  // namespace engine
