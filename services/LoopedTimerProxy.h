#pragma once
#include <functional>
#include <memory>

#include "services/LoopedTimer.h"

class LoopedTimerProxy {
public:
    // Cancels the timer held before, then arms a new one.
    void init(double delay, std::function<void()> callback);
    void start();
    void cancel();

private:
    std::unique_ptr<LoopedTimer> _loopedTimer;
};
