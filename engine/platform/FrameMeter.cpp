/*
 * Turns the moments of successive presents into frame times and sums up what was drawn. Each call
 * to presented feeds both the current window and the whole run; a report clears only the window,
 * and the destructor reports the run.
 */
#include "engine/platform/FrameMeter.h"

#include <algorithm>
#include <cstdio>

namespace engine {

FrameMeter::~FrameMeter() {
    if (_all.empty()) return;
    // Comes before the report, which sorts _all and would lose the order of the frames.
    if (!_timesPath.empty()) _writeTimes();
    _report("fps over the run", _all, _allSeconds, _allDrawn);
}

void FrameMeter::_writeTimes() const {
    FILE* f = std::fopen(_timesPath.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "Could not write the frame times to %s\n", _timesPath.c_str());
        return;
    }
    for (double ms : _all) std::fprintf(f, "%.3f\n", ms);
    std::fclose(f);
}

void FrameMeter::presented(const Drawn& drawn) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The first present has no predecessor to measure from: it only starts the clock, and its
    // drawing is not counted.
    if (_last == 0) {
        _last = _windowStart = now;
        return;
    }
    double ms = (now - _last) * 1000.0 / frequency;
    _last = now;
    _window.push_back(ms);
    _all.push_back(ms);
    _drawn += drawn;
    _allDrawn += drawn;
    _allSeconds += ms / 1000.0;
    double seconds = (now - _windowStart) / frequency;
    if (seconds < REPORT_SECONDS) return;
    _report("fps", _window, seconds, _drawn);
    _window.clear();
    _drawn = {};
    _windowStart = now;
}

void FrameMeter::_report(const char* what, std::vector<double>& frames, double seconds, const Drawn& drawn) const {
    std::sort(frames.begin(), frames.end());
    // Of 250 sorted frames the median is entry 125 and p99 entry 247. The list must not be empty,
    // which both callers ensure.
    auto at = [&](double q) { return frames[std::min(frames.size() - 1, static_cast<size_t>(q * frames.size()))]; };
    double n = static_cast<double>(frames.size());
    std::fprintf(stderr,
                 "%s %.1f: frame median %.1f ms, p99 %.1f ms, slowest %.1f ms; %.0f quads, %.0f batches a frame; "
                 "%.2f screens in their bounds, %.2f filled (%zu frames)\n",
                 what, n / seconds, at(0.5), at(0.99), frames.back(), drawn.quads / n, drawn.batches / n,
                 drawn.boundsScreens / n, drawn.sentScreens / n, frames.size());
}

}  // namespace engine
