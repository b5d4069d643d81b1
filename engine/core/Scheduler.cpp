/*
 * Runs coroutine threads, timers and delayed calls against simulation time. A co_await leaves its
 * condition in the task's promise; _due() tests it in a later pass and _resume() clears it, then
 * runs the body to its next wait. During a pass the thread list neither grows nor shrinks: new
 * threads gather in _started, and _endPass() sweeps out the ended ones and joins the rest.
 * _running tells the awaitables whose pass number and time to read.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Tween.h"

namespace engine {

namespace {
Task everyFrameTask(std::function<bool()> fn) {
    while (true) {
        // Waiting first means fn is not called inside everyFrame() but from the next pass on.
        co_await nextFrame();
        if (!fn()) co_return;
    }
}
}  // namespace

void Timer::start() {
    _busy = true;
    Scheduler* s = _scheduler ? _scheduler : Scheduler::current();
    if (s && !_registered) {
        if (auto self = weak_from_this().lock()) s->addTimer(self);
    }
    _time = (s ? s->time() : 0) + _span;
}

Scheduler::Scheduler(Clock& clock) : _clock(clock) { _live.push_back(this); }

Scheduler::~Scheduler() {
    // Timers can outlive the scheduler, so their pointers to it are cleared before it goes.
    _forgetTimers();
    for (auto& e : _threads) e.h.destroy();
    for (auto& e : _started) e.h.destroy();
    std::erase(_live, this);
    if (_running == this) _running = nullptr;
}

Scheduler* Scheduler::current() {
    if (_running) return _running;
    return _live.empty() ? nullptr : _live.back();
}

std::shared_ptr<ThreadHandle> Scheduler::start(Task task) {
    Entry e{task.release(), std::make_shared<ThreadHandle>()};
    try {
        // The task is in no list yet, so if its first stretch throws, its frame has to be
        // destroyed here.
        _resume(e);
    } catch (...) {
        e.h.destroy();
        throw;
    }
    if (e.h.done()) {
        e.h.destroy();
        return e.handle;
    }
    (_inPass ? _started : _threads).push_back(e);
    return e.handle;
}

std::shared_ptr<ThreadHandle> Scheduler::everyFrame(std::function<bool()> fn) {
    return start(everyFrameTask(std::move(fn)));
}

void Scheduler::performAfterDelay(double delay, std::function<void()> fn) {
    // With the pass noted, a zero delay asked for in pass 7 runs in pass 8 at the earliest.
    _delayed.push_back({_time + delay, _pass, std::move(fn)});
}

void Scheduler::addTimer(const std::shared_ptr<Timer>& timer) {
    if (!timer || timer->_scheduler == this) return;
    timer->_scheduler = this;
    timer->_registered = true;
    _timers.push_back(timer);
}

bool Scheduler::_due(const Entry& e) const {
    const auto& p = e.h.promise();
    if (p.wakeFrame > 0 && _pass < p.wakeFrame) return false;
    if (p.wakeTime >= 0 && !reached(p.wakeTime)) return false;
    if (p.waitTween && !p.waitTween->isDone()) return false;
    if (p.waitUntil && !p.waitUntil()) return false;
    return true;
}

void Scheduler::_resume(Entry& e) {
    auto& p = e.h.promise();
    // Cleared before resuming, because the body writes its next wait into these same fields.
    p.wakeFrame = 0;
    p.wakeTime = -1;
    p.waitTween.reset();
    p.waitUntil = nullptr;
    // A task may start another one, so the outer value is put back afterwards.
    Scheduler* outer = _running;
    _running = this;
    e.h.resume();
    _running = outer;
    if (e.h.done()) e.handle->_running = false;
    if (p.error) {
        e.handle->_running = false;
        std::exception_ptr error = std::exchange(p.error, nullptr);
        std::rethrow_exception(error);
    }
}

void Scheduler::runPass(double dt) {
    ++_pass;
    _time += dt;
    _inPass = true;
    try {
        // Threads started during the pass wait in _started, so this vector does not grow here.
        for (size_t i = 0; i < _threads.size(); ++i) {
            Entry& e = _threads[i];
            if (!e.handle->_running || e.h.done() || !_due(e)) continue;
            _resume(e);
        }
        _runTimers();
        _runDelayed();
    } catch (...) {
        // A throw must close the pass too, or _inPass would stay set and later threads would pile
        // up in _started.
        _endPass();
        throw;
    }
    _endPass();
}

// Loops count from the planned end, so late frames add no drift: a 0.5 s loop due at 1.0 and run
// at 1.01 is next due at 1.5. Run at 2.0 instead, it is due at 2.0, fires in the next pass, and
// the other missed loops are dropped.
void Scheduler::_runTimers() {
    size_t count = _timers.size();
    // Timers added by a listener wait for the next pass; the second bound covers a listener that
    // calls clear().
    for (size_t i = 0; i < count && i < _timers.size(); ++i) {
        auto timer = _timers[i].lock();
        if (!timer || !timer->_busy || !reached(timer->_time)) continue;
        if (timer->_mode == Timer::Mode::ONCE) {
            // Reset before the listener runs, so the listener can start() the timer again.
            timer->_busy = false;
        } else {
            // At most one loop per pass, even when the span is shorter than a frame.
            timer->_time = timer->_span > 0 ? std::max(timer->_time + timer->_span, _time) : _time;
        }
        // A copy, so a listener may replace itself.
        auto listener = timer->_onLoop;
        if (listener) listener();
    }
    std::erase_if(_timers, [](const std::weak_ptr<Timer>& t) { return t.expired(); });
}

void Scheduler::_runDelayed() {
    // Due calls are moved out first, since a call may itself add to or clear _delayed.
    std::vector<Delayed> due;
    for (auto it = _delayed.begin(); it != _delayed.end();) {
        if (it->addedInPass < _pass && reached(it->due)) {
            due.push_back(std::move(*it));
            it = _delayed.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) d.fn();
}

void Scheduler::_endPass() {
    _inPass = false;
    std::vector<std::coroutine_handle<Task::promise_type>> dead;
    auto sweep = [&dead](std::vector<Entry>& list) {
        std::erase_if(list, [&dead](const Entry& e) {
            if (e.handle->_running && !e.h.done()) return false;
            e.handle->_running = false;
            dead.push_back(e.h);
            return true;
        });
    };
    sweep(_threads);
    sweep(_started);
    // Appending the newcomers keeps start order.
    _threads.insert(_threads.end(), _started.begin(), _started.end());
    _started.clear();
    // Destroyed last: a frame's locals may start threads or drop timers as they go.
    for (auto h : dead) h.destroy();
}

void Scheduler::_forgetTimers() {
    for (auto& weak : _timers) {
        if (auto t = weak.lock()) {
            t->_scheduler = nullptr;
            t->_registered = false;
        }
    }
    _timers.clear();
}

void Scheduler::clear() {
    _forgetTimers();
    _delayed.clear();
    // The caller may be one of these coroutines, so frames are only marked here and _endPass()
    // destroys them.
    if (_inPass) {
        for (auto& e : _threads) e.handle->_running = false;
        for (auto& e : _started) e.handle->_running = false;
        return;
    }
    std::vector<Entry> threads = std::move(_threads);
    _threads.clear();
    threads.insert(threads.end(), _started.begin(), _started.end());
    _started.clear();
    for (auto& e : threads) {
        e.handle->_running = false;
        e.h.destroy();
    }
}

void WaitFrames::await_suspend(std::coroutine_handle<Task::promise_type> h) const noexcept {
    Scheduler* s = Scheduler::current();
    // nextFrame() in pass 4 gives 5, so the task resumes in the following pass.
    h.promise().wakeFrame = (s ? s->pass() : 0) + frames;
}

void WaitSeconds::await_suspend(std::coroutine_handle<Task::promise_type> h) const noexcept {
    Scheduler* s = Scheduler::current();
    h.promise().wakeTime = (s ? s->time() : 0) + seconds;
}

bool WaitTween::await_ready() const noexcept { return !tween || tween->isDone(); }

void WaitTween::await_suspend(std::coroutine_handle<Task::promise_type> h) const noexcept {
    h.promise().waitTween = tween;
}

void WaitUntil::await_suspend(std::coroutine_handle<Task::promise_type> h) const { h.promise().waitUntil = pred; }

}  // namespace engine
