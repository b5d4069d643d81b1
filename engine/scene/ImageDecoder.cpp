/*
 * Hands image paths through a queue to worker threads, which decode them and leave the surface in
 * a job shared with the caller. The decoder's mutex guards the queue and stop flag, and each job's
 * own mutex guards its result, so waiting for one picture does not block the queue.
 */
#include "engine/scene/ImageDecoder.h"

#include <algorithm>

#include "engine/platform/SdlImage.h"

namespace engine {

ImageDecoder::Job::~Job() {
    if (_surface) sdl::freeSurface(_surface);
}

bool ImageDecoder::Job::ready() const {
    std::lock_guard lock(_mutex);
    return _finished;
}

SDL_Surface* ImageDecoder::Job::take() {
    std::unique_lock lock(_mutex);
    _done.wait(lock, [this] { return _finished; });
    SDL_Surface* s = _surface;
    // Ownership passes to the caller; since _finished stays true, a second call returns nullptr at
    // once.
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
    // The core count may be reported as 0, and the test keeps the unsigned subtraction from
    // wrapping: 0 or 1 gives one worker, 3 gives two, 8 gives four.
    unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
    for (unsigned i = 0; i < count; ++i) _workers.emplace_back([this] { _work(); });
}

ImageDecoder::~ImageDecoder() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so a worker about to sleep cannot miss the wake-up.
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
        // Decoded with no lock held, so others can queue and poll meanwhile; the local pointer
        // keeps the job alive if the caller drops it.
        SDL_Surface* surface = decode(job->_path);
        {
            std::lock_guard lock(job->_mutex);
            job->_surface = surface;
            // Set for a null surface too, so a failed read still releases take().
            job->_finished = true;
        }
        job->_done.notify_all();
    }
}

SDL_Surface* ImageDecoder::decode(const std::string& path) { return premultiplied(sdl::loadImage(path)); }

SDL_Surface* ImageDecoder::premultiplied(SDL_Surface* raw) { return sdl::premultiplied(raw); }

}  // namespace engine
