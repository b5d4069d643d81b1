#pragma once

namespace engine {

// Device time and simulation time. In headless runs the device clock is simulated:
// it advances exactly one nominal step per frame, so runs are reproducible.
class Clock {
public:
    static constexpr double NOMINAL_STEP = 1.0 / 60.0;

    void setSimulated(bool simulated);
    bool isSimulated() const { return _simulated; }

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
    double _simDevice = 0;
    double _elapsed = 0;
    long long _frame = 0;
};

}  // namespace engine
