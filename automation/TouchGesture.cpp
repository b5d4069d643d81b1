/*
 * Finds where a track object can be touched and plays one finger's planned events on it. tap() and
 * swipe() lay out the whole event list, and each step() sends the next event, moved by the
 * distance the object's anchor has travelled since planning on the axes followed. The caller runs
 * a frame between steps. The object is held weakly: if it goes away, the remaining events still go
 * out, so the finger is lifted.
 */
#include "automation/TouchGesture.h"

#include <algorithm>
#include <cmath>

#include "config/Screen.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "game/Parallax.h"
#include "game/objects/GameObject.h"
#include "skeleton/Skeleton.h"
#include "touches/Touch.h"
#include "touches/TouchController.h"

namespace {
bool onScreen(engine::Vec2 p) { return p.x >= 0 && p.x < SCREEN_WIDTH && p.y >= 0 && p.y < SCREEN_HEIGHT; }

// An object with a skeleton offers its visible props that are in a layer; the image counts only
// without a skeleton. The pointers are borrowed from the object.
std::vector<const engine::Prop*> drawnProps(const GameObject& object) {
    std::vector<const engine::Prop*> props;
    if (object.skeleton) {
        for (const auto& drawable : object.skeleton->props)
            if (drawable && drawable->prop && drawable->prop->layer() && drawable->prop->visible())
                props.push_back(drawable->prop.get());
    } else if (const engine::Prop* image = object.imageProp()) {
        props.push_back(image);
    }
    return props;
}
}  // namespace

engine::Vec2 TouchGesture::anchorOnScreen(const GameObject& object) {
    auto placed = object.parallax.lock();
    // This value looks like a position, so a caller that must tell a missing layer apart has to
    // check it itself, as touchPoint() does.
    if (!placed || !placed->layer) return {-1, -1};
    return placed->layer->worldToWnd(object.pos);
}

std::optional<engine::Vec2> TouchGesture::touchPoint(const GameObject& object) {
    auto placed = object.parallax.lock();
    if (!placed || !placed->layer) return std::nullopt;
    auto props = drawnProps(object);
    // Largest area first: 40 by 50 (2000) comes before 30 by 30 (900). Equal areas keep their
    // order, so the result is repeatable.
    std::stable_sort(props.begin(), props.end(), [](const engine::Prop* a, const engine::Prop* b) {
        engine::Rect ra = a->worldBounds(), rb = b->worldBounds();
        return ra.width() * ra.height() > rb.width() * rb.height();
    });
    const auto& layer = *placed->layer;
    for (const engine::Prop* prop : props) {
        engine::Rect r = prop->worldBounds();
        engine::Vec2 point = layer.worldToWnd({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2});
        if (!onScreen(point)) continue;
        // The object need not be the topmost one at the point. If it is not hit there at all, the
        // next smaller prop is tried.
        auto under = placed->objectsAtPoint(point);
        if (std::find(under.begin(), under.end(), &object) != under.end()) return point;
    }
    return std::nullopt;
}

std::optional<engine::Vec2> TouchGesture::direction(const std::string& name) {
    if (name == "left") return engine::Vec2{-1, 0};
    if (name == "right") return engine::Vec2{1, 0};
    if (name == "up") return engine::Vec2{0, -1};
    if (name == "down") return engine::Vec2{0, 1};
    return std::nullopt;
}

TouchGesture::TouchGesture(const std::shared_ptr<GameObject>& object, int finger, engine::Vec2 follow)
    : _target(object), _finger(finger), _anchor(anchorOnScreen(*object)), _follow(follow) {}

TouchGesture TouchGesture::tap(const std::shared_ptr<GameObject>& object, int finger, engine::Vec2 point) {
    TouchGesture g(object, finger, {1, 1});
    g._events = {{Touch::TOUCH_DOWN, point}, {Touch::TOUCH_UP, point}};
    return g;
}

TouchGesture TouchGesture::swipe(const std::shared_ptr<GameObject>& object, int finger, engine::Vec2 from,
                                 engine::Vec2 to, int moves) {
    engine::Vec2 along = to - from;
    // The finger keeps to its straight line: following the track across the swipe would add the
    // track's motion as a swipe of its own (a vertical swipe on a barrel would read as "left").
    TouchGesture g(object, finger, {0, 0});
    g._events.push_back({Touch::TOUCH_DOWN, from});
    // From x 100 to 300 in 4 moves gives 150, 200, 250 and 300, the last on the end point. Zero
    // moves skip the loop and its division.
    for (int i = 1; i <= moves; ++i) g._events.push_back({Touch::TOUCH_MOVE, from + along * (double(i) / moves)});
    g._events.push_back({Touch::TOUCH_UP, to});
    return g;
}

bool TouchGesture::step(TouchController& touches) {
    if (done()) return false;
    if (auto object = _target.lock()) {
        // The whole distance since planning, not since the last step: an anchor gone from 500 to
        // 480 sends a tap planned at 510 to 490.
        engine::Vec2 moved = anchorOnScreen(*object) - _anchor;
        _shift = {moved.x * _follow.x, moved.y * _follow.y};
    }
    const Event& e = _events[_next++];
    touches.onTouch(e.type, _finger, e.point + _shift, 1);
    return true;
}
