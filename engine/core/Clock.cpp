#include "engine/core/Clock.h"

#include <SDL2/SDL_timer.h>

namespace engine {

namespace {
// The performance counter needs no SDL_Init, so the window build and tools share it.
double frequency() {
    static const double f = static_cast<double>(SDL_GetPerformanceFrequency());
    return f;
}
}  // namespace

void Clock::setSimulated(bool simulated) { _simulated = simulated; }

Clock::StepSource Clock::realTime() {
    return [last = SDL_GetPerformanceCounter()](long long) mutable {
        Uint64 now = SDL_GetPerformanceCounter();
        double step = static_cast<double>(now - last) / frequency();
        last = now;
        return step;
    };
}

double Clock::deviceTime() const {
    if (_simulated) return _simDevice;
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency();
}

void Clock::beginFrame() {
    ++_frame;
    // Multiplying instead of summing keeps elapsed() exact over long runs.
    _elapsed = static_cast<double>(_frame) * NOMINAL_STEP;
    if (_simulated) _simDevice += _stepSource ? _stepSource(_frame) : NOMINAL_STEP;
}

}  // namespace engine
