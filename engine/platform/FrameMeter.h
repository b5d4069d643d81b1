#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Measures the frames a window shows: the time between two presents, and what each frame
// sent to the renderer. Every few seconds, and once more at the end, it writes one line to
// standard error: frames per second, the median and 99th-percentile frame, the slowest, the
// quads and geometry batches of an average frame, and the screens' worth of pixels inside the
// quads' bounds against those sent to be filled.
class FrameMeter {
public:
    static constexpr double REPORT_SECONDS = 5.0;

    // `timesPath`: when not empty, a file that gets every frame's time in ms, one a line in
    // order, at the end (so a part of the run can be measured alone).
    explicit FrameMeter(std::string timesPath = {}) : _timesPath(std::move(timesPath)) {}
    ~FrameMeter();
    // What one frame drew: quads, geometry batches, and pixels in screens.
    struct Drawn {
        long long quads = 0, batches = 0;
        double boundsScreens = 0, sentScreens = 0;
        Drawn& operator+=(const Drawn& d) {
            quads += d.quads;
            batches += d.batches;
            boundsScreens += d.boundsScreens;
            sentScreens += d.sentScreens;
            return *this;
        }
        Drawn operator-(const Drawn& d) const {
            return {quads - d.quads, batches - d.batches, boundsScreens - d.boundsScreens, sentScreens - d.sentScreens};
        }
    };

    // After a present, with what that frame drew.
    void presented(const Drawn& drawn);

private:
    void _report(const char* what, std::vector<double>& frames, double seconds, const Drawn& drawn) const;
    void _writeTimes() const;

    Uint64 _last = 0;
    Uint64 _windowStart = 0;
    std::vector<double> _window;  // frame times in ms since the last report
    std::vector<double> _all;     // every frame time of the run
    Drawn _drawn, _allDrawn;
    double _allSeconds = 0;
    std::string _timesPath;
};

}  // namespace engine
