#pragma once
#include <functional>
#include <vector>

#include "touches/TouchListener.h"

// Desktop mouse as a finger. With Tab held a second finger mirrors the pointer about the
// multi-touch centre, so two-finger input can be tried without a touch screen.
class MouseInputController {
public:
    static constexpr int TAB_KEY = 9;

    explicit MouseInputController(TouchListener* listener);
    // The keyboard query; absent means no keyboard.
    void setKeyQuery(std::function<bool(int)> isKeyDown) { _isKeyDown = std::move(isKeyDown); }
    void onMouseLeftClick(bool down, engine::Vec2 point);
    void onMouseMove(engine::Vec2 point);

private:
    void _send(int type, engine::Vec2 point);
    TouchListener* _listener;
    std::function<bool(int)> _isKeyDown;
    std::vector<engine::Vec2> _previous;
    engine::Vec2 _multiTouchCenter{0, 0};
};
