/*
 * Turns mouse events into numbered finger events for the listener: the pointer is finger 1, its
 * Tab mirror finger 2.
 */
#include "touches/MouseInputController.h"

#include "touches/Touch.h"

MouseInputController::MouseInputController(TouchListener* listener) : _listener(listener) {}

void MouseInputController::onMouseLeftClick(bool down, engine::Vec2 point) {
    _send(down ? Touch::TOUCH_DOWN : Touch::TOUCH_UP, point);
}

void MouseInputController::onMouseMove(engine::Vec2 point) { _send(Touch::TOUCH_MOVE, point); }

void MouseInputController::_send(int type, engine::Vec2 point) {
    std::vector<engine::Vec2> points{point};
    if (_isKeyDown && _isKeyDown(TAB_KEY)) points.push_back(_multiTouchCenter * 2 - point);
    // When Tab is released, two previous points meet one current point, so finger 2 gets an up at
    // its last position; otherwise its touch would stay open.
    for (int i = static_cast<int>(_previous.size()); i > static_cast<int>(points.size()); --i)
        _listener->onTouch(Touch::TOUCH_UP, i, _previous[i - 1], 1);
    for (size_t i = 0; i < points.size(); ++i) _listener->onTouch(type, static_cast<int>(i) + 1, points[i], 1);
    _previous = std::move(points);
}
