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
    // Counting down, or running its callback.
    bool counting() const { return _timer != nullptr || _calling; }

private:
    engine::Task _countdown(std::shared_ptr<engine::Timer> timer);
    double _delay = 0;
    // Shared so that a callback which re-arms its own timer is not destroyed while it runs.
    std::shared_ptr<std::function<void()>> _callbackFunction;
    bool _calling = false;
    std::shared_ptr<engine::Timer> _timer;
    // The countdown task may outlive this object; it checks this flag first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

public:
    ~ScheduledTimer() { *_alive = false; }
};
