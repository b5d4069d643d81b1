#pragma once
#include <functional>
#include <memory>

#include "engine/platform/Platform.h"
#include "touches/MouseInputController.h"
#include "touches/TouchListener.h"

// Attaches the platform's touch or mouse input to a listener, and carries the app events
// (back button, session start and end) to whoever start-up registers for them.
class TouchInputService : public engine::InputListener {
public:
    static TouchInputService& get();

    // With a pointer device the mouse path is used and the touch sensor is not attached.
    void initTouchListener(TouchListener* listener, bool pointerDevice, std::function<bool(int)> isKeyDown);
    void setAppListeners(std::function<bool()> backButton, std::function<void()> sessionStart,
                         std::function<void()> sessionEnd);
    void reset();

    void onMouseButton(bool down, engine::Vec2 pos) override;
    void onMouseMove(engine::Vec2 pos) override;
    void onFinger(FingerKind kind, int index, engine::Vec2 pos, int tapCount) override;
    bool onBackButton() override { return _backButton ? _backButton() : false; }
    void onSessionStart() override {
        if (_sessionStart) _sessionStart();
    }
    void onSessionEnd() override {
        if (_sessionEnd) _sessionEnd();
    }

private:
    TouchListener* _listener = nullptr;
    std::unique_ptr<MouseInputController> _mouse;
    std::function<bool()> _backButton;
    std::function<void()> _sessionStart;
    std::function<void()> _sessionEnd;
};
