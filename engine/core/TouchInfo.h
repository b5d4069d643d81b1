#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// What code below the game (the skeleton runtime) may read of a touch record. The game's
// Touch derives from it; one record stands for one finger from down to up, so receivers
// compare records by identity.
class TouchInfo {
public:
    enum Type { TOUCH_DOWN = 0, TOUCH_MOVE = 1, TOUCH_UP = 2, TOUCH_CANCEL = 3 };
    virtual ~TouchInfo() = default;
    virtual int getTouchType() const = 0;
    // Window pixels, origin top-left, y down.
    virtual Vec2 getScreenPosition() const = 0;
};

}  // namespace engine
