#pragma once
#include "common/ItemsCollection.h"
#include "touches/Touch.h"

// Receivers in the order they were added; the same one may be added twice.
class TouchReceiversCollection {
public:
    void addTouchReceiver(TouchReceiver* r) { _receivers.addItem(r); }
    void removeTouchReceiver(TouchReceiver* r) { _receivers.removeItem(r); }
    int getSize() const { return _receivers.getSize(); }
    bool isEmpty() const { return _receivers.isEmpty(); }
    void clear() { _receivers.clear(); }
    bool handleTouch(const TouchPtr& touch) { return handleTouchWithParentResult(touch, false); }
    // The first receiver that consumes the touch ends the walk.
    bool handleTouchWithParentResult(const TouchPtr& touch, bool parentResult);

private:
    ItemsCollection<TouchReceiver*> _receivers;
};
