/*
 * Wraps a looping engine timer that is replaced on each init. The new timer is registered with the
 * engine's scheduler at once but runs only after start, so the engine must exist before init is
 * called.
 */
#include "services/LoopedTimer.h"

#include "common/logging/LoggingService.h"
#include "engine/platform/Engine.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("LoopedTimer");
    return l;
}
}  // namespace

void LoopedTimer::init(double delay, std::function<void()> callback) {
    logger().log("init()");
    // Without this the replaced timer would go on calling the old function.
    if (_timer) _timer->stop();
    _delay = delay;
    _callbackFunction = std::move(callback);
    _createTimer();
}

void LoopedTimer::_createTimer() {
    logger().log("_createTimer()");
    _timer = std::make_shared<engine::Timer>(_delay, engine::Timer::Mode::LOOP);
    // The listener owns a copy, so it does not depend on this object or on a later change of the
    // member.
    auto callback = _callbackFunction;
    _timer->setListener([callback] {
        if (callback) callback();
    });
    engine::Engine::get().scheduler.addTimer(_timer);
}

void LoopedTimer::start() {
    logger().log("start()");
    if (_timer) _timer->start();
}

void LoopedTimer::cancel() {
    logger().log("cancel()");
    if (_timer) _timer->stop();
    _timer.reset();
}
