#include "engine/core/Clock.h"

#include <SDL2/SDL_timer.h>

namespace engine {

void Clock::setSimulated(bool simulated) { _simulated = simulated; }

double Clock::deviceTime() const {
    if (_simulated) return _simDevice;
    // The performance counter needs no SDL_Init, so the window build and tools share it.
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void Clock::beginFrame() {
    ++_frame;
    // Multiplying instead of summing keeps elapsed() exact over long runs.
    _elapsed = static_cast<double>(_frame) * NOMINAL_STEP;
    if (_simulated) _simDevice += NOMINAL_STEP;
}

}  // namespace engine
