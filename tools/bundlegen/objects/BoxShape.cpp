#include "tools/bundlegen/objects/BoxShape.h"

namespace bundlegen {

namespace {

// How far the back edges lie from the front ones, as parts of the depth: up and to the right.
constexpr double ACROSS = 0.8;
constexpr double UP = 0.6;

}  // namespace

BoxShape::BoxShape(double width, double height, double depth)
    : _w(width), _h(height), _dx(depth * ACROSS), _dy(depth * UP) {}

std::vector<Point> BoxShape::front() const {
    return {{left(), top()}, {right(), top()}, {right(), bottom()}, {left(), bottom()}};
}

std::vector<Point> BoxShape::lid() const {
    return {{left(), top()}, {left() + _dx, top() - _dy}, {right() + _dx, top() - _dy}, {right(), top()}};
}

std::vector<Point> BoxShape::side() const {
    return {{right(), top()}, {right() + _dx, top() - _dy}, {right() + _dx, bottom() - _dy}, {right(), bottom()}};
}

std::vector<Point> BoxShape::outline() const {
    return {
        {left(), top()},     {left() + _dx, top() - _dy}, {right() + _dx, top() - _dy}, {right() + _dx, bottom() - _dy},
        {right(), bottom()}, {left(), bottom()}};
}

}  // namespace bundlegen
