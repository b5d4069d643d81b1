#include "engine/platform/FrameMeter.h"

#include <algorithm>
#include <cstdio>

namespace engine {

FrameMeter::~FrameMeter() {
    if (!_all.empty()) _report("fps over the run", _all, _allSeconds, _allQuads, _allBatches);
}

void FrameMeter::presented(long long quads, long long batches) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (_last == 0) {
        _last = _windowStart = now;
        return;
    }
    double ms = (now - _last) * 1000.0 / frequency;
    _last = now;
    _window.push_back(ms);
    _all.push_back(ms);
    _quads += quads;
    _batches += batches;
    _allQuads += quads;
    _allBatches += batches;
    _allSeconds += ms / 1000.0;
    double seconds = (now - _windowStart) / frequency;
    if (seconds < REPORT_SECONDS) return;
    _report("fps", _window, seconds, _quads, _batches);
    _window.clear();
    _quads = _batches = 0;
    _windowStart = now;
}

void FrameMeter::_report(const char* what, std::vector<double>& frames, double seconds, long long quads,
                         long long batches) const {
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) { return frames[std::min(frames.size() - 1, static_cast<size_t>(q * frames.size()))]; };
    double n = static_cast<double>(frames.size());
    std::fprintf(stderr,
                 "%s %.1f: frame median %.1f ms, p99 %.1f ms, slowest %.1f ms; %.0f quads, %.0f batches a frame "
                 "(%zu frames)\n",
                 what, n / seconds, at(0.5), at(0.99), frames.back(), quads / n, batches / n, frames.size());
}

}  // namespace engine
