#pragma once
#include <functional>
#include <memory>

#include "engine/core/Scheduler.h"

// Calls a function once, a span after the latest start; a new start restarts the countdown.
class ScheduledTimer {
public:
    void init(double delay, std::function<void()> callback);
    void start();
    void cancel();
    bool counting() const { return _timer != nullptr; }

private:
    engine::Task _countdown(std::shared_ptr<engine::Timer> timer);
    double _delay = 0;
    std::function<void()> _callbackFunction;
    std::shared_ptr<engine::Timer> _timer;
    // The countdown task may outlive this object; it checks this flag first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

public:
    ~ScheduledTimer() { *_alive = false; }
};
