/*
 * Stores a rectangle as two corners and compares rectangles by them.
 */
#include "common/Rectangle.h"

#include <stdexcept>

Rectangle::Rectangle(std::optional<engine::Vec2> position, std::optional<engine::Vec2> size) {
    if (!position || !size) throw std::invalid_argument("Rectangle initialization failure: a parameter is missing");
    min = *position;
    max = *position + *size;
}

bool Rectangle::isInsideRect(const Rectangle& o) const {
    return o.min.x >= min.x && o.min.y >= min.y && o.max.x <= max.x && o.max.y <= max.y;
}

bool Rectangle::isIntersected(const Rectangle& o) const {
    // Containment is tested first because a zero-width rectangle at x 0 inside one spanning 0 to
    // 10 would fail the edge test below.
    if (isInsideRect(o) || o.isInsideRect(*this)) return true;
    if (o.max.x <= min.x || o.min.x >= max.x) return false;
    if (o.max.y <= min.y || o.min.y >= max.y) return false;
    return true;
}
