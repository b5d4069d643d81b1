/*
 * Drives one-shot timers, looped timers, delayed calls and the frame-gap clock on a headless
 * engine whose simulation time is stepped frame by frame, so no test waits for real time.
 * Callbacks count into locals captured by reference, and the assertions read those counts between
 * runs. A timer must be given its delay and callback with init before start has an effect, and
 * init alone does not start it. The run lengths stop clearly before or after a due time, so one
 * frame of rounding cannot change a result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/tools.h"
#include "engine/platform/Engine.h"
#include "services/LoopedTimerProxy.h"
#include "services/ScheduledTimer.h"
#include "services/ScheduledTimerProxy.h"

namespace {
struct TimerFixture : ::testing::Test {
    engine::PlatformOptions headless() {
        engine::PlatformOptions o;
        o.headless = true;
        return o;
    }
    // The timers and delayed calls take no engine argument, yet they fire when this one runs
    // frames. GoogleTest builds a new fixture for each test, so no timer carries over.
    engine::Engine eng{headless()};
    // Frames of 1/60 s until `seconds` of simulation time have passed.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, as a product just under a whole number would
        // otherwise lose one: 0.45 s gives 27 frames.
        long long frames = static_cast<long long>(seconds * 60 + 0.5);
        for (long long i = 0; i < frames; ++i) eng.runFrame();
    }
};
}  // namespace

TEST_F(TimerFixture, ScheduledTimerRestartsAndCancels) {
    int fired = 0;
    ScheduledTimerProxy t;
    t.start();  // before init: nothing
    t.init(1.0, [&] { ++fired; });
    t.start();
    run(0.5);
    t.start();  // restarts the countdown from the full delay
    // By now 1.4 s have passed since the first start, so a second start that left the old
    // countdown alone would have fired.
    run(0.9);
    EXPECT_EQ(fired, 0);
    run(0.2);
    EXPECT_EQ(fired, 1);
    run(2);
    EXPECT_EQ(fired, 1);

    t.start();
    run(0.5);
    t.cancel();
    run(2);
    EXPECT_EQ(fired, 1);
    // Cancelling dropped the countdown but kept the delay and callback, so start works again
    // without another init.
    t.start();
    run(1.1);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerFixture, ScheduledProxyReinitLeavesTheOldCountdownRunning) {
    int first = 0, second = 0;
    ScheduledTimerProxy t;
    t.init(1.0, [&] { ++first; });
    t.start();
    t.init(0.5, [&] { ++second; });
    // The first countdown ends at 1.0 s; the second would have ended at 0.5 s had init started it.
    run(1.2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // armed, never started
}

TEST_F(TimerFixture, ACallbackMayReArmItsOwnTimer) {
    // The callback's capture notes whether it is destroyed while the callback still runs.
    struct Capture {
        bool& running;
        bool& destroyedWhileRunning;
        ~Capture() {
            if (running) destroyedWhileRunning = true;
        }
    };
    // Declared before the timers, which keep their spent callbacks until they go.
    bool running = false, destroyedWhileRunning = false;
    int first = 0, rearmed = 0;
    ScheduledTimerProxy proxy;
    ScheduledTimer timer;
    const struct {
        const char* name;
        std::function<void(double, std::function<void()>)> init;
        std::function<void()> start;
    } cases[] = {
        {"through its proxy", [&](double d, std::function<void()> f) { proxy.init(d, std::move(f)); },
         [&] { proxy.start(); }},
        {"on the timer itself", [&](double d, std::function<void()> f) { timer.init(d, std::move(f)); },
         [&] { timer.start(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        running = destroyedWhileRunning = false;
        first = rearmed = 0;
        // The temporary Capture is destroyed on this line too, which is harmless because running
        // is still false.
        auto capture = std::make_shared<Capture>(Capture{running, destroyedWhileRunning});
        c.init(0.5, [&, capture] {
            running = true;
            c.init(0.25, [&] { ++rearmed; });
            c.start();
            if (capture) ++first;  // still held after the re-arm
            running = false;
        });
        // Without this the test's own reference would keep the capture alive and hide an early
        // destruction.
        capture.reset();  // only the callback holds it now
        c.start();
        // The first callback is due at 0.5 s and the re-armed one about 0.25 s later, so this run
        // reaches only the first.
        run(0.6);
        EXPECT_EQ(first, 1);
        EXPECT_FALSE(destroyedWhileRunning);
        run(0.3);
        EXPECT_EQ(rearmed, 1);
    }
}

TEST_F(TimerFixture, LoopedTimerFiresEverySpan) {
    int fired = 0;
    LoopedTimerProxy t;
    t.start();  // before init: nothing
    t.init(0.5, [&] { ++fired; });
    run(1.0);
    EXPECT_EQ(fired, 0);  // armed, not started
    testing::internal::CaptureStderr();
    t.start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "LoopedTimerProxy:start()\n");
    // A span of 0.5 s fires at 0.5 and 1.0 s within this run.
    run(1.2);
    t.cancel();
    EXPECT_EQ(fired, 2);
    run(2);
    EXPECT_EQ(fired, 2);
    t.start();  // forgotten after cancel
    run(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerFixture, ReinitialisingALoopedProxyStopsTheRunningTimer) {
    int a = 0, b = 0;
    LoopedTimerProxy t;
    t.init(0.5, [&] { ++a; });
    t.start();
    run(0.6);
    // The first timer has fired once, at 0.5 s. Replacing it stops further firing, and the new one
    // is armed but not started.
    t.init(0.5, [&] { ++b; });
    run(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(TimerFixture, PerformAfterDelayNeverRunsInsideTheCall) {
    int calls = 0;
    // Even a zero delay waits for the next frame, so a caller can finish its own work before the
    // callback runs.
    performAfterDelay(0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    eng.runFrame();
    EXPECT_EQ(calls, 1);
    performAfterDelay(0.5, [&] { ++calls; });
    run(0.45);
    EXPECT_EQ(calls, 1);
    run(0.1);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerFixture, StepDeltaReplacesLongFramesByTheNominalStep) {
    startFrameClock();
    EXPECT_DOUBLE_EQ(StepDelta(), engine::Clock::NOMINAL_STEP);  // no gap yet
    eng.runFrame();
    EXPECT_NEAR(StepDelta(), 1.0 / 60, 1e-9);
    // The frame itself adds 1/60 s, so that much is taken off to make the whole gap 0.25 s, which
    // is over the 0.1 s limit.
    eng.clock.advanceDeviceTime(0.25 - 1.0 / 60);
    eng.runFrame();
    EXPECT_DOUBLE_EQ(StepDelta(), engine::Clock::NOMINAL_STEP);
    eng.clock.advanceDeviceTime(0.05 - 1.0 / 60);
    eng.runFrame();
    EXPECT_NEAR(StepDelta(), 0.05, 1e-9);
    frameGap = 0.1;  // exactly the limit still counts as it is
    EXPECT_DOUBLE_EQ(StepDelta(), 0.1);
}
