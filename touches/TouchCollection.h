/*
 * Wraps the id-to-record dictionary that TouchController consults for each event.
 */
#pragma once
#include "common/ItemsDictionary.h"
#include "touches/Touch.h"

// The touches that are currently down, by id.
class TouchCollection {
public:
    void insertTouch(int id, const TouchPtr& touch) { _touches.insertItem(id, touch); }
    bool removeTouch(int id) { return _touches.removeItem(id); }
    bool existTouch(int id) const { return _touches.existItem(id); }
    // Null means no finger with this id is down; TouchController relies on that to tell a new
    // touch from an open one.
    TouchPtr getTouch(int id) const { return _touches.getItem(id).value_or(nullptr); }
    void clear() { _touches.clear(); }
    int size() const { return _touches.size(); }

private:
    ItemsDictionary<int, TouchPtr> _touches;
};
