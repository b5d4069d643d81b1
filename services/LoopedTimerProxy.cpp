/*
 * Holds one looped timer and replaces it whole at each init. start and cancel act on the current
 * timer and do not touch one before the first init.
 */
#include "services/LoopedTimerProxy.h"

#include <cstdio>

void LoopedTimerProxy::init(double delay, std::function<void()> callback) {
    if (_loopedTimer) _loopedTimer->cancel();
    _loopedTimer = std::make_unique<LoopedTimer>();
    _loopedTimer->init(delay, std::move(callback));
}

void LoopedTimerProxy::start() {
    std::fprintf(stderr, "LoopedTimerProxy:start()\n");
    if (_loopedTimer) _loopedTimer->start();
}

void LoopedTimerProxy::cancel() {
    if (_loopedTimer) _loopedTimer->cancel();
}
