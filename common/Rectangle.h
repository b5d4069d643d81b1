#pragma once
#include <optional>

#include "engine/core/Vec2.h"

class Rectangle {
public:
    // Both arguments are required; a missing one is a programming error.
    Rectangle(std::optional<engine::Vec2> position, std::optional<engine::Vec2> size);
    engine::Vec2 min, max;
    // The other lies within this one, edges included.
    bool isInsideRect(const Rectangle& other) const;
    // Rectangles that only touch along an edge do not intersect.
    bool isIntersected(const Rectangle& other) const;
};
