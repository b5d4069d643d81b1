#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

// Reads image files into premultiplied pixels on worker threads, so the program's thread goes
// on drawing while large pages inflate. Only pixels cross threads: a finished surface is
// handed to whoever waits for it, and everything else stays on the program's thread.
class ImageDecoder {
public:
    // One file being read. The surface belongs to the job until taken.
    class Job {
    public:
        ~Job();
        bool ready() const;
        // Waits for the pixels and takes them (nullptr when the file could not be read).
        SDL_Surface* take();

    private:
        friend class ImageDecoder;
        mutable std::mutex _mutex;
        std::condition_variable _done;
        bool _finished = false;
        SDL_Surface* _surface = nullptr;
        std::string _path;
    };

    // The shared decoder; its workers start on first use and end with the program.
    static ImageDecoder& get();
    ~ImageDecoder();

    std::shared_ptr<Job> queue(const std::string& path);

    // The file's pixels, read on the calling thread, as `premultiplied` leaves them; nullptr
    // when it cannot be read.
    static SDL_Surface* decode(const std::string& path);
    // Premultiplied 32-bit ARGB or ABGR words (alpha in the top byte, the layouts textures take
    // as they are): converted only when the surface has another layout. Takes the surface.
    static SDL_Surface* premultiplied(SDL_Surface* raw);

private:
    ImageDecoder();
    void _work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace engine
