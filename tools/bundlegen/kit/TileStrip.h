#pragma once
#include <functional>

namespace bundlegen {

// Draws background strips on a cylinder: an element that pokes out of one side of the
// strip is drawn again shifted by the strip's width, so it comes back in on the other
// side and the right edge continues the left when tiles lie edge to edge.
class TileStrip {
public:
    explicit TileStrip(double width) : _width(width) {}

    double width() const { return _width; }
    // Calls draw(dx) for every copy of an element spanning [left, right] that overlaps the
    // strip [0, width): dx is 0 for the element itself and ±width for its wrapped copies.
    void wrapped(double left, double right, const std::function<void(double dx)>& draw) const;

private:
    double _width;
};

}  // namespace bundlegen
