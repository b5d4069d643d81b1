#pragma once
#include <functional>

namespace engine {

// Device time and simulation time. In headless runs the device clock is simulated:
// it advances exactly one nominal step per frame, so runs are reproducible.
class Clock {
public:
    static constexpr double NOMINAL_STEP = 1.0 / 60.0;

    // The simulated device clock's step for a frame (numbered from 1), in seconds.
    using StepSource = std::function<double(long long frame)>;

    void setSimulated(bool simulated);
    bool isSimulated() const { return _simulated; }
    // A simulated clock steps by the source instead of the nominal step: the real time of a
    // window being recorded, a replay's recorded steps, a test's irregular frames. Empty: nominal.
    void setStepSource(StepSource source) { _stepSource = std::move(source); }
    const StepSource& stepSource() const { return _stepSource; }
    // The real time since the frame before (the first frame: since this was called), so a
    // window's device time holds still within a frame and can be recorded step by step.
    static StepSource realTime();

    // Seconds of device time (real clock in a window, simulated when headless).
    double deviceTime() const;
    // Seconds of simulation time: frames run so far times the nominal step.
    double elapsed() const { return _elapsed; }
    double nominalStep() const { return NOMINAL_STEP; }
    long long frame() const { return _frame; }

    // Called once at the start of every frame by the frame loop.
    void beginFrame();
    // Tests may move the simulated device clock to shape a frame gap.
    void advanceDeviceTime(double seconds) { _simDevice += seconds; }

private:
    bool _simulated = false;
    StepSource _stepSource;
    double _simDevice = 0;
    double _elapsed = 0;
    long long _frame = 0;
};

}  // namespace engine
