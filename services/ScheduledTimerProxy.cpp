/*
 * Gives each init a fresh one-shot timer and keeps replaced ones alive while they count.
 */
#include "services/ScheduledTimerProxy.h"

void ScheduledTimerProxy::init(double delay, std::function<void()> callback) {
    // Finished timers are dropped here, so the list is pruned only at init. A timer whose callback
    // calls init still reports counting and is kept.
    std::erase_if(_previous, [](const auto& t) { return !t->counting(); });
    if (_scheduledTimer && _scheduledTimer->counting()) _previous.push_back(_scheduledTimer);
    _scheduledTimer = std::make_shared<ScheduledTimer>();
    _scheduledTimer->init(delay, std::move(callback));
}

void ScheduledTimerProxy::start() {
    if (_scheduledTimer) _scheduledTimer->start();
}

// Reaches only the newest timer; those already replaced run on.
void ScheduledTimerProxy::cancel() {
    if (_scheduledTimer) _scheduledTimer->cancel();
}
