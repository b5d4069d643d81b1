/*
 * Keeps one repeating timer, armed by init, run by start and dropped by cancel; after a cancel,
 * start does nothing until the next init.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Scheduler.h"

// Calls a function every span seconds once started.
class LoopedTimer {
public:
    void init(double delay, std::function<void()> callback);
    void start();
    void cancel();
    // True from init until cancel, even before start.
    bool armed() const { return _timer != nullptr; }

private:
    void _createTimer();
    double _delay = 0;
    std::function<void()> _callbackFunction;
    std::shared_ptr<engine::Timer> _timer;
};
