#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Clock;
class TweenHandle;

// A cooperative per-frame thread, written as a C++20 coroutine:
//   Task loop() { while (true) { co_await nextFrame(); ... } }
// The scheduler owns the coroutine frame once the task is started.
class Task {
public:
    struct promise_type {
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::exception_ptr error;
        // Resume when the current frame counter reaches this value (0: as soon as possible).
        long long wakeFrame = 0;
        // Resume when simulation time reaches this (negative: not waiting on time).
        double wakeTime = -1;
        std::shared_ptr<TweenHandle> waitTween;
        std::function<bool()> waitUntil;
    };

    explicit Task(std::coroutine_handle<promise_type> h) : _h(h) {}
    Task(Task&& o) noexcept : _h(o._h) { o._h = {}; }
    Task& operator=(Task&&) = delete;
    Task(const Task&) = delete;
    ~Task() {
        if (_h) _h.destroy();
    }
    std::coroutine_handle<promise_type> release() {
        auto h = _h;
        _h = {};
        return h;
    }

private:
    std::coroutine_handle<promise_type> _h;
};

// Shared state of a started thread: lets its owner stop it or ask whether it still runs.
class ThreadHandle {
public:
    bool isRunning() const { return _running; }
    // The thread is destroyed at its next resumption point; it never runs again.
    void stop() { _running = false; }

private:
    friend class Scheduler;
    bool _running = true;
};

class Scheduler;

// A one-shot or looping timer on simulation time. It runs in the timer step of each
// scheduler pass; start() registers it with the current scheduler when addTimer was not called
// (the timer must then be held by a shared_ptr).
class Timer : public std::enable_shared_from_this<Timer> {
public:
    enum class Mode { ONCE, LOOP };
    Timer(double span, Mode mode) : _span(span), _mode(mode) {}
    void setSpan(double s) { _span = s; }
    double span() const { return _span; }
    // Called every time the span runs out (for ONCE: once, then the timer stops).
    void setListener(std::function<void()> onLoop) { _onLoop = std::move(onLoop); }
    void start();
    void stop() { _busy = false; }
    bool isBusy() const { return _busy; }

private:
    friend class Scheduler;
    double _span;
    Mode _mode;
    double _time = 0;  // simulation time at which the span runs out next
    bool _busy = false;
    bool _registered = false;
    Scheduler* _scheduler = nullptr;
    std::function<void()> _onLoop;
};

// Runs per-frame threads in start order, then timers, once per frame.
class Scheduler {
public:
    explicit Scheduler(Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the task at once up to its first wait; from then on it resumes once per frame
    // pass, in start order. A thread started during a pass resumes first in the next pass.
    std::shared_ptr<ThreadHandle> start(Task task);
    // Convenience: a thread that calls fn every frame until fn returns false.
    std::shared_ptr<ThreadHandle> everyFrame(std::function<bool()> fn);
    // Runs fn once, after `delay` seconds of simulation time, in a later pass, never inside this call.
    void performAfterDelay(double delay, std::function<void()> fn);

    void addTimer(const std::shared_ptr<Timer>& timer);

    // Phase 2 of the frame: resume every due thread in start order, then advance timers by dt.
    void runPass(double dt);

    size_t threadCount() const { return _threads.size() + _started.size(); }
    Clock& clock() { return _clock; }
    // Drops every thread, timer and delayed call (used when a fresh game instance is made in
    // one process). Inside a pass the threads are stopped and destroyed when the pass ends.
    void clear();

    // Passes run so far (during a pass: the number of the current one, counting from 1).
    long long pass() const { return _pass; }
    // Simulation time: the sum of the steps handed to runPass.
    double time() const { return _time; }
    // Whether simulation time has come to t, by the rule that waits, timers and delayed calls
    // keep: sums of 1/60 s steps drift by a few ulps, and a wait of 0.5 s must still end on
    // frame 30.
    bool reached(double t) const { return _time + 1e-9 >= t; }
    // The scheduler resuming a task right now, else the one made last that is still alive.
    // The awaitables read the current pass and time from it.
    static Scheduler* current();

private:
    struct Entry {
        std::coroutine_handle<Task::promise_type> h;
        std::shared_ptr<ThreadHandle> handle;
    };
    struct Delayed {
        double due;
        long long addedInPass;
        std::function<void()> fn;
    };
    bool _due(const Entry& e) const;
    void _resume(Entry& e);
    void _runTimers();
    void _runDelayed();
    void _endPass();
    void _forgetTimers();
    Clock& _clock;
    std::vector<Entry> _threads;
    std::vector<Entry> _started;  // started during a pass; joined after it
    std::vector<std::weak_ptr<Timer>> _timers;
    std::vector<Delayed> _delayed;
    bool _inPass = false;
    long long _pass = 0;
    double _time = 0;
    static inline std::vector<Scheduler*> _live;  // in construction order
    static inline Scheduler* _running = nullptr;
};

// Awaitables for tasks. All are resolved by the scheduler that runs the task.
struct WaitFrames {
    long long frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitFrames nextFrame() { return {1}; }
inline WaitFrames waitFrames(long long n) { return {n}; }

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(double s) { return {s}; }

struct WaitTween {
    std::shared_ptr<TweenHandle> tween;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitTween waitTween(std::shared_ptr<TweenHandle> t) { return {std::move(t)}; }

struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
    void await_resume() const noexcept {}
};
inline WaitUntil waitUntil(std::function<bool()> p) { return {std::move(p)}; }

}  // namespace engine
