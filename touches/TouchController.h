#pragma once
#include <functional>
#include <memory>

#include "touches/TouchCollection.h"
#include "touches/TouchListener.h"
#include "touches/TouchReceiversCollection.h"

// The single dispatcher: keeps the open touch records and offers each updated record to
// its receivers.
class TouchController : public TouchListener {
public:
    TouchController();
    void addTouchReceiver(TouchReceiver* r);
    void removeTouchReceiver(TouchReceiver* r);
    void clear();  // removes every receiver; open touches stay
    // Every event passes the gate first, if one is set: it sees (and records) the input of
    // every source, and an event it refuses is dropped.
    using Gate = std::function<bool(int type, int id, engine::Vec2 position, int tapCount)>;
    void setGate(Gate gate) { _gate = std::move(gate); }
    void onTouch(int type, int id, engine::Vec2 position, int tapCount) override;
    // Handles an event without asking the gate (a replay's own events).
    void deliver(int type, int id, engine::Vec2 position, int tapCount);
    void initObject() {}
    void destroyObject();
    int openTouches() const { return _touches ? _touches->size() : 0; }

private:
    std::unique_ptr<TouchCollection> _touches;
    std::unique_ptr<TouchReceiversCollection> _receivers;
    Gate _gate;
};
