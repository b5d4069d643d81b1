#pragma once
#include "engine/core/Vec2.h"

// What both input paths call: one raw event of one finger.
class TouchListener {
public:
    virtual ~TouchListener() = default;
    virtual void onTouch(int type, int id, engine::Vec2 position, int tapCount) = 0;
};
