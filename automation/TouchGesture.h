#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

class GameObject;
class TouchController;

// One finger's events on a track object, one event a frame, sent into the touch controller as
// the platform would. The points move with the object on the axes the gesture follows, so a
// finger stays on an obstacle that the track carries along.
class TouchGesture {
public:
    // The object's anchor (its track position) in window pixels.
    static engine::Vec2 anchorOnScreen(const GameObject& object);
    // A window point on screen where a touch reaches the object, nearest the middle of its
    // largest prop; absent when none of its props can be touched there.
    static std::optional<engine::Vec2> touchPoint(const GameObject& object);
    // "left", "right", "up" or "down" as a unit step in window pixels (y grows downwards).
    static std::optional<engine::Vec2> direction(const std::string& name);

    // Down and up at the point.
    static TouchGesture tap(const std::shared_ptr<GameObject>& object, int finger, engine::Vec2 point);
    // Down at `from`, `moves` moves evenly to `to`, up there. The points follow the object
    // across the swipe's direction only, so the object's own motion does not add to the swipe.
    static TouchGesture swipe(const std::shared_ptr<GameObject>& object, int finger, engine::Vec2 from, engine::Vec2 to,
                              int moves);

    // Sends the next event; false when none is left.
    bool step(TouchController& touches);
    bool done() const { return _next >= _events.size(); }
    int finger() const { return _finger; }
    const std::weak_ptr<GameObject>& target() const { return _target; }

private:
    struct Event {
        int type;
        engine::Vec2 point;
    };
    TouchGesture(const std::shared_ptr<GameObject>& object, int finger, engine::Vec2 follow);

    std::weak_ptr<GameObject> _target;
    int _finger;
    engine::Vec2 _anchor;  // where the object was when the gesture was planned
    engine::Vec2 _follow;  // 1 on each axis the points follow the object
    engine::Vec2 _shift;   // the last shift, kept once the object is gone
    std::vector<Event> _events;
    size_t _next = 0;
};
