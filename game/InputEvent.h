#pragma once
#include <string>

#include "engine/core/Vec2.h"

// One input as it meets the game, from any source (the window, the autoplay, a script), after
// the window's points are mapped onto the screen: what a replay records and plays back.
struct InputEvent {
    enum class Kind { TOUCH, BACK, SESSION_START, SESSION_END, SWITCH_MODE };
    Kind kind = Kind::TOUCH;
    // A touch: its Touch type, finger id, screen position (window pixels of the game's
    // screen, y down) and tap count.
    int type = 0;
    int id = 0;
    engine::Vec2 position;
    int tapCount = 1;
    // A mode switch: the mode and whether it was forced.
    std::string mode;
    bool force = false;
};
