#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "services/ScheduledTimer.h"

class ScheduledTimerProxy {
public:
    // A new timer each time; one started before keeps counting and still fires.
    void init(double delay, std::function<void()> callback);
    void start();
    void cancel();

private:
    std::shared_ptr<ScheduledTimer> _scheduledTimer;
    // Timers replaced by init stay alive until their countdown has run.
    std::vector<std::shared_ptr<ScheduledTimer>> _previous;
};
