#pragma once
#include <memory>
#include <string>

#include "engine/core/TouchInfo.h"
#include "engine/core/Vec2.h"

// One finger from the moment it goes down until it is lifted. The same record is passed for
// every event of that finger, so receivers compare records by identity.
class Touch : public engine::TouchInfo {
public:
    static constexpr double MOVE_DELTA = 5;  // pixels

    Touch(int id, engine::Vec2 position, int type);

    int getTouchType() const override { return _touchType; }
    int getId() const { return _id; }
    engine::Vec2 getScreenPosition() const override { return _screenPosition; }
    engine::Vec2 getInitialPosition() const { return _initialPosition; }
    // Screen position minus initial position: right and down are positive.
    engine::Vec2 getOffset() const { return _screenPosition - _initialPosition; }
    engine::Vec2 getDistance() const { return _distance; }
    int getTapCount() const { return _tapCount; }

    void update(int type, engine::Vec2 position, int tapCount);
    bool hasMoved() const { return _distance.x > MOVE_DELTA || _distance.y > MOVE_DELTA; }
    double elapsedTime() const;

    void setHandled(bool f) { _isHandled = f; }
    bool isHandled() const { return _isHandled; }
    void setDismissed(bool f) { _isDismissed = f; }
    bool isDismissed() const { return _isDismissed; }

    std::string info() const;
    void printInfo() const;

private:
    int _id;
    int _touchType;
    engine::Vec2 _screenPosition;
    engine::Vec2 _initialPosition;
    engine::Vec2 _distance{0, 0};
    int _tapCount = 0;
    double _touchTime;
    bool _isHandled = false;
    bool _isDismissed = false;
};

using TouchPtr = std::shared_ptr<Touch>;

// Anything that can be offered a touch; true means it consumed the touch.
class TouchReceiver {
public:
    virtual ~TouchReceiver() = default;
    virtual bool handleTouch(const TouchPtr& touch) = 0;
};
