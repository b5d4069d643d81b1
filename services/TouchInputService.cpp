/*
 * Feeds one TouchListener from either a mouse or a touch screen, and hands app events to the
 * registered callbacks. initTouchListener picks the path: with a pointer device it builds a mouse
 * controller around the listener, and while that controller exists finger events are dropped.
 * Before that call, and after reset, mouse and finger events do nothing.
 */
#include "services/TouchInputService.h"

#include "touches/Touch.h"

TouchInputService& TouchInputService::get() {
    static TouchInputService service;
    return service;
}

void TouchInputService::initTouchListener(TouchListener* listener, bool pointerDevice,
                                          std::function<bool(int)> isKeyDown) {
    _listener = listener;
    // Drops the controller of an earlier call, so that a change to a touch device opens the finger
    // path again.
    _mouse.reset();
    if (pointerDevice) {
        _mouse = std::make_unique<MouseInputController>(listener);
        _mouse->setKeyQuery(std::move(isKeyDown));
    }
}

void TouchInputService::setAppListeners(std::function<bool()> backButton, std::function<void()> sessionStart,
                                        std::function<void()> sessionEnd) {
    _backButton = std::move(backButton);
    _sessionStart = std::move(sessionStart);
    _sessionEnd = std::move(sessionEnd);
}

void TouchInputService::reset() {
    _listener = nullptr;
    _mouse.reset();
    _backButton = nullptr;
    _sessionStart = nullptr;
    _sessionEnd = nullptr;
}

void TouchInputService::onMouseButton(bool down, engine::Vec2 pos) {
    if (_mouse) _mouse->onMouseLeftClick(down, pos);
}

void TouchInputService::onMouseMove(engine::Vec2 pos) {
    if (_mouse) _mouse->onMouseMove(pos);
}

void TouchInputService::onFinger(FingerKind kind, int index, engine::Vec2 pos, int tapCount) {
    if (!_listener || _mouse) return;
    // OTHER keeps this value, so it reaches the listener as a cancel.
    int type = Touch::TOUCH_CANCEL;
    switch (kind) {
        case FingerKind::DOWN:
            type = Touch::TOUCH_DOWN;
            break;
        case FingerKind::MOVE:
            type = Touch::TOUCH_MOVE;
            break;
        case FingerKind::UP:
            type = Touch::TOUCH_UP;
            break;
        case FingerKind::OTHER:
            break;
    }
    _listener->onTouch(type, index, pos, tapCount);
}
