/*
 * Keeps two clocks: elapsed time, worked out from the frame count, and device time, read from
 * SDL's performance counter or, when simulated, summed up step by step in beginFrame().
 */
#include "engine/core/Clock.h"

#include "engine/platform/SdlClock.h"

namespace engine {

namespace {
double frequency() {
    static const double f = static_cast<double>(sdl::performanceFrequency());
    return f;
}
}  // namespace

void Clock::setSimulated(bool simulated) { _simulated = simulated; }

Clock::StepSource Clock::realTime() {
    // The closure holds its own last reading, so each copy of the source measures from its own
    // baseline.
    return [last = sdl::performanceCounter()](long long) mutable {
        uint64_t now = sdl::performanceCounter();
        double step = static_cast<double>(now - last) / frequency();
        last = now;
        return step;
    };
}

double Clock::deviceTime() const {
    if (_simulated) return _simDevice;
    return static_cast<double>(sdl::performanceCounter()) / frequency();
}

void Clock::beginFrame() {
    ++_frame;
    // Multiplying instead of summing keeps elapsed() exact over long runs.
    _elapsed = static_cast<double>(_frame) * NOMINAL_STEP;
    if (_simulated) _simDevice += _stepSource ? _stepSource(_frame) : NOMINAL_STEP;
}

}  // namespace engine
