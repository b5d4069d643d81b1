#pragma once
#include <SDL2/SDL.h>

#include <vector>

namespace engine {

// Measures the frames a window shows: the time between two presents, and what each frame
// sent to the renderer. Every few seconds, and once more at the end, it writes one line to
// standard error: frames per second, the median and 99th-percentile frame, the slowest, and
// the quads and geometry batches of an average frame.
class FrameMeter {
public:
    static constexpr double REPORT_SECONDS = 5.0;

    ~FrameMeter();
    // After a present; `quads` and `batches` count what that frame drew.
    void presented(long long quads, long long batches);

private:
    void _report(const char* what, std::vector<double>& frames, double seconds, long long quads,
                 long long batches) const;

    Uint64 _last = 0;
    Uint64 _windowStart = 0;
    std::vector<double> _window;  // frame times in ms since the last report
    std::vector<double> _all;     // every frame time of the run
    long long _quads = 0, _batches = 0, _allQuads = 0, _allBatches = 0;
    double _allSeconds = 0;
};

}  // namespace engine
