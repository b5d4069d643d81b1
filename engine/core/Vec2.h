#pragma once
#include <cmath>

namespace engine {

// A point or a size in world units (or pixels, where the caller says so).
struct Vec2 {
    double x = 0;
    double y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    double length() const { return std::hypot(x, y); }
};

// Axis-aligned rectangle, min corner has the smaller coordinates.
struct Rect {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    constexpr bool contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    constexpr double width() const { return xMax - xMin; }
    constexpr double height() const { return yMax - yMin; }
    // The same rectangle with its corners in order (decks may be given flipped ones).
    constexpr Rect normalized() const {
        return {xMin < xMax ? xMin : xMax, yMin < yMax ? yMin : yMax, xMin < xMax ? xMax : xMin,
                yMin < yMax ? yMax : yMin};
    }
};

// Premultiplied colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
