#include "services/ScheduledTimer.h"

#include "common/logging/LoggingService.h"
#include "engine/platform/Engine.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("ScheduledTimer");
    return l;
}
}  // namespace

void ScheduledTimer::init(double delay, std::function<void()> callback) {
    logger().log("init()");
    _delay = delay;
    _callbackFunction = std::make_shared<std::function<void()>>(std::move(callback));
}

void ScheduledTimer::start() {
    logger().log("start()");
    if (_timer) _timer->stop();
    auto timer = std::make_shared<engine::Timer>(_delay, engine::Timer::Mode::ONCE);
    _timer = timer;
    engine::Engine::get().scheduler.start(_countdown(timer));
}

engine::Task ScheduledTimer::_countdown(std::shared_ptr<engine::Timer> timer) {
    auto alive = _alive;
    engine::Engine::get().scheduler.addTimer(timer);
    timer->start();
    // A plain frame loop: no temporaries with destructors live across the suspension.
    while (timer->isBusy()) co_await engine::nextFrame();
    if (!*alive || _timer != timer) co_return;
    _timer.reset();
    // The callback may init or start this timer again, or drop it: hold the function, and touch
    // this object afterwards only while it lives.
    auto callback = _callbackFunction;
    if (!callback || !*callback) co_return;
    _calling = true;
    (*callback)();
    if (*alive) _calling = false;
}

void ScheduledTimer::cancel() {
    logger().log("cancel()");
    if (_timer) _timer->stop();
    _timer.reset();
}
