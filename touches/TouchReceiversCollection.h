#pragma once
#include <memory>
#include <vector>

#include "touches/Touch.h"

// Receivers in the order they were added; the same one may be added twice.
class TouchReceiversCollection {
public:
    void addTouchReceiver(TouchReceiver* r);
    // Removes the first entry of that receiver; a walk under way no longer calls it.
    void removeTouchReceiver(TouchReceiver* r);
    int getSize() const { return static_cast<int>(_entries.size()); }
    bool isEmpty() const { return _entries.empty(); }
    void clear();
    bool handleTouch(const TouchPtr& touch) { return handleTouchWithParentResult(touch, false); }
    // The first receiver that consumes the touch ends the walk.
    bool handleTouchWithParentResult(const TouchPtr& touch, bool parentResult);

private:
    // A walk holds the entries it started with; removal marks an entry so the walk skips it.
    struct Entry {
        TouchReceiver* receiver;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};
