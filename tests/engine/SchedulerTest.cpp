/*
 * Checks the coroutine scheduler pass by pass: starting order, waits, stopping, exceptions,
 * delayed calls, timers and clearing. The fixture drives one scheduler in steps of equal length,
 * so that times in seconds turn into exact pass numbers. Most tasks are lambdas that note what
 * happened in locals of the test. A coroutine lambda reaches its captures through the lambda
 * object, so that object has to live for as long as its task can still resume; hence the named
 * lambdas.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/scene/Transform.h"

namespace {
using engine::Task;

struct SchedulerFixture : ::testing::Test {
    // Declared before the scheduler, which is built from it; members are initialised in this
    // order.
    engine::Clock clock;
    engine::Scheduler s{clock};
    void run(int passes) {
        for (int i = 0; i < passes; ++i) s.runPass(engine::Clock::NOMINAL_STEP);
    }
};

// Counts destructions, to see when a coroutine frame is gone.
struct Alive {
    int* destroyed;
    ~Alive() { ++*destroyed; }
};

// The frame keeps a reference to the log but its own copy of the name, so the string must outlive
// the running thread.
Task appendEachFrame(std::string& log, char name) {
    while (true) {
        log += name;
        co_await engine::nextFrame();
    }
}
}  // namespace

TEST_F(SchedulerFixture, StartRunsAtOnceThenOncePerPassInStartOrder) {
    std::string log;
    s.start(appendEachFrame(log, 'a'));
    s.start(appendEachFrame(log, 'b'));
    // Both threads have already run up to their first wait, before any pass.
    EXPECT_EQ(log, "ab");
    run(2);
    EXPECT_EQ(log, "ababab");
}

TEST_F(SchedulerFixture, ThreadStartedDuringAPassFirstResumesInTheNextPass) {
    std::string log;
    auto starter = [&]() -> Task {
        co_await engine::nextFrame();
        log += 'S';
        s.start(appendEachFrame(log, 'n'));  // runs at once up to its first wait
        log += 's';
    };
    s.start(starter());
    s.start(appendEachFrame(log, 'b'));
    // Drops the 'b' that the second thread wrote while being started.
    log.clear();
    run(1);
    // 'n' falls between 'S' and 's' because start returns only once the new thread waits. It does
    // not appear again after 'b', as the new thread is not resumed in this pass.
    EXPECT_EQ(log, "Snsb");
    log.clear();
    run(1);
    EXPECT_EQ(log, "bn");  // the new thread comes after the ones started before it
}

TEST_F(SchedulerFixture, WaitFramesCountsPasses) {
    std::vector<long long> calls;
    auto loop = [&]() -> Task {
        while (true) {
            co_await engine::waitFrames(10);
            calls.push_back(s.pass());
        }
    };
    s.start(loop());
    run(35);
    // Each wait counts from the pass in which it begins, so there is no drift; the fourth call
    // would come in pass 40, after the 35 that are run.
    EXPECT_EQ(calls, (std::vector<long long>{10, 20, 30}));

    std::vector<long long> next;
    auto once = [&]() -> Task {
        co_await engine::nextFrame();
        next.push_back(s.pass());
        co_await engine::waitFrames(1);
        next.push_back(s.pass());
        co_await engine::waitFrames(0);  // no wait at all
        next.push_back(s.pass());
    };
    s.start(once());
    run(3);
    // The pass number goes on from 35: one frame gives 36, one more gives 37, and the wait of zero
    // stays in 37.
    EXPECT_EQ(next, (std::vector<long long>{36, 37, 37}));
}

TEST_F(SchedulerFixture, WaitSecondsEndsOnTheFrameTheTimeIsReached) {
    struct Case {
        double seconds;
        long long pass;
    };
    // At 60 passes a second, 0.5 s is 30 passes. Zero seconds still waits for the next pass,
    // unlike waitFrames(0).
    for (Case c : {Case{0.5, 30}, Case{1.0 / 60, 1}, Case{0, 1}, Case{0.1, 6}, Case{2, 120}}) {
        // A fresh clock and scheduler for each case let the pass number start from zero.
        engine::Clock localClock;
        engine::Scheduler local{localClock};
        long long resumedIn = -1;
        auto wait = [&]() -> Task {
            co_await engine::waitSeconds(c.seconds);
            resumedIn = local.pass();
        };
        local.start(wait());
        // The limit ends the loop if the task never resumes; resumedIn then stays -1 and the
        // comparison fails.
        for (int i = 0; i < 200 && resumedIn < 0; ++i) local.runPass(engine::Clock::NOMINAL_STEP);
        EXPECT_EQ(resumedIn, c.pass) << c.seconds << " s";
    }
}

TEST_F(SchedulerFixture, WaitTweenAndWaitUntil) {
    engine::Tweens tweens;
    auto node = std::make_shared<engine::Transform>();
    auto tween = tweens.seekLoc(node, {10, 0}, 0.25, engine::Ease::LINEAR);  // 15 frames
    long long tweenDone = -1, untilDone = -1;
    bool flag = false;
    auto waitTween = [&]() -> Task {
        co_await engine::waitTween(tween);
        tweenDone = s.pass();
    };
    auto waitFlag = [&]() -> Task {
        co_await engine::waitUntil([&] { return flag; });
        untilDone = s.pass();
    };
    s.start(waitTween());
    s.start(waitFlag());
    for (int i = 0; i < 20; ++i) {
        if (i == 4) flag = true;  // set between pass 4 and 5
        // The pass comes before the tweens, as in a real frame. The tween ends in the 15th
        // advance, when pass 15 is already over, so its waiter resumes in pass 16.
        s.runPass(engine::Clock::NOMINAL_STEP);
        tweens.advance(engine::Clock::NOMINAL_STEP);
    }
    EXPECT_EQ(tweenDone, 16);  // the tween ends in phase 3 of frame 15
    EXPECT_EQ(untilDone, 5);

    // A tween that is done already (or none) does not suspend.
    bool passed = false;
    auto immediate = [&]() -> Task {
        co_await engine::waitTween(tween);
        co_await engine::waitTween(nullptr);
        passed = true;
    };
    s.start(immediate());
    EXPECT_TRUE(passed);
}

TEST_F(SchedulerFixture, StoppedAndFinishedThreadsAreDestroyedAfterThePass) {
    int destroyed = 0, selfDestroyed = 0;
    std::shared_ptr<engine::ThreadHandle> self;
    int runs = 0;
    bool aliveWhileRunning = false;
    auto stopsItself = [&]() -> Task {
        Alive guard{&selfDestroyed};
        while (true) {
            co_await engine::nextFrame();
            ++runs;
            if (runs == 2) {
                // The handle is assigned only after start returns, so the task may use it only
                // after its first wait. Stopping does not interrupt the code that is running; it
                // goes on to its next wait.
                self->stop();
                // Destroying the frame inside stop would pull the locals from under the running
                // code, so the guard must still be alive here.
                aliveWhileRunning = selfDestroyed == 0;
            }
        }
    };
    self = s.start(stopsItself());
    auto finishes = [&]() -> Task {
        Alive guard{&destroyed};
        co_await engine::nextFrame();
    };
    auto finished = s.start(finishes());
    EXPECT_EQ(s.threadCount(), 2u);
    run(1);
    EXPECT_FALSE(finished->isRunning());
    EXPECT_EQ(destroyed, 1);
    run(3);
    // The second run stopped the thread, so the two passes after it add nothing.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(aliveWhileRunning);
    EXPECT_EQ(selfDestroyed, 1);
    EXPECT_FALSE(self->isRunning());
    EXPECT_EQ(s.threadCount(), 0u);

    // A thread that never waits is done inside start.
    auto handle = s.start([&]() -> Task {
        Alive guard{&destroyed};
        co_return;
    }());
    EXPECT_FALSE(handle->isRunning());
    EXPECT_EQ(destroyed, 2);
}

TEST_F(SchedulerFixture, ExceptionsInsideTasksLeaveRunPass) {
    std::string log;
    auto broken = [&]() -> Task {
        co_await engine::nextFrame();
        // Thrown after the first wait, so it comes out of the pass and not out of start.
        throw std::runtime_error("Slot not found: hat");
    };
    s.start(broken());
    s.start(appendEachFrame(log, 'x'));
    try {
        run(1);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Slot not found: hat");
    }
    log.clear();
    run(1);  // the broken thread is gone, the others go on
    EXPECT_EQ(log, "x");
    EXPECT_EQ(s.threadCount(), 1u);

    // Thrown before any wait, the exception comes out of start itself.
    EXPECT_THROW(s.start([]() -> Task { throw std::logic_error("at once"); }()), std::logic_error);
}

TEST_F(SchedulerFixture, PerformAfterDelayNeverRunsInsideTheCall) {
    std::vector<std::pair<std::string, long long>> calls;
    // The returned function copies the text, because the parameter is gone by the time the call is
    // made.
    auto note = [&](std::string what) { return [&calls, what, this] { calls.push_back({what, s.pass()}); }; };
    s.performAfterDelay(0, note("zero"));
    s.performAfterDelay(0.1, note("tenth"));
    EXPECT_TRUE(calls.empty());
    auto fromTask = [&]() -> Task {
        co_await engine::waitFrames(2);
        s.performAfterDelay(0, note("task"));
    };
    s.start(fromTask());
    run(1);
    // A delayed call that delays again lands one pass later still.
    s.performAfterDelay(0, [&] { s.performAfterDelay(0, note("nested")); });
    run(9);
    using Calls = std::vector<std::pair<std::string, long long>>;
    // The task wakes in pass 2 and its zero delay lands in pass 3. The nested call is asked for
    // after pass 1, so the outer part runs in pass 2 and the inner one in pass 3.
    EXPECT_EQ(calls, (Calls{{"zero", 1}, {"task", 3}, {"nested", 3}, {"tenth", 6}}));
}

TEST_F(SchedulerFixture, TimersFireOnSimulationTime) {
    int loops = 0, once = 0;
    auto looping = std::make_shared<engine::Timer>(0.5, engine::Timer::Mode::LOOP);
    looping->setListener([&] { ++loops; });
    s.addTimer(looping);
    looping->start();
    // Not added: start registers it with the current scheduler.
    auto single = std::make_shared<engine::Timer>(0.25, engine::Timer::Mode::ONCE);
    single->setListener([&] { ++once; });
    single->start();
    run(72);  // 1.2 s
    looping->stop();
    run(120);
    // In 1.2 s the loop fires at 0.5 and 1.0; it is stopped before 1.5, and the 120 passes that
    // follow add nothing.
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(single->isBusy());

    // Restarted, a timer counts its span from the restart.
    looping->setSpan(0.1);
    looping->start();
    // The new span of 0.1 s is six passes, so five are not enough and the sixth fires.
    run(5);
    EXPECT_EQ(loops, 2);
    run(1);
    EXPECT_EQ(loops, 3);

    // A dropped timer simply stops.
    looping.reset();
    // The test held the timer's owning pointer, so a registration that kept the timer alive would
    // show up as more loops.
    run(30);
    EXPECT_EQ(loops, 3);
}

TEST_F(SchedulerFixture, ClearInsideAPassStopsEverythingAfterIt) {
    int destroyed = 0;
    int runs = 0;
    auto counting = [&]() -> Task {
        Alive guard{&destroyed};
        while (true) {
            co_await engine::nextFrame();
            ++runs;
        }
    };
    auto clearing = [&]() -> Task {
        co_await engine::nextFrame();
        // The task clears the scheduler that is running it, with the counting thread still to come
        // in the same pass.
        s.clear();
    };
    s.start(clearing());
    s.start(counting());
    bool delayedRan = false;
    s.performAfterDelay(0.5, [&] { delayedRan = true; });
    run(1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(s.threadCount(), 0u);
    run(60);
    // The call was due in pass 30, well within the 60 passes just run.
    EXPECT_FALSE(delayedRan);
}

TEST_F(SchedulerFixture, EveryFrameCallsUntilFalse) {
    int calls = 0;
    // True means call again: the first two calls return true, the third returns false and ends the
    // thread.
    auto handle = s.everyFrame([&] { return ++calls < 3; });
    EXPECT_EQ(calls, 0);
    run(5);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(handle->isRunning());
}
