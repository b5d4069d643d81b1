#pragma once
#include <vector>

#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// A box seen a little from above and from the right: the front face, with the top and the
// right side receding up and to the right. Picture coordinates (y down), the whole outline
// centred on the origin; the front face's bottom edge is the box's lowest line.
class BoxShape {
public:
    BoxShape(double width, double height, double depth);

    double width() const { return _w + _dx; }
    double height() const { return _h + _dy; }
    double frontWidth() const { return _w; }
    double frontHeight() const { return _h; }
    // The front face's corners.
    double left() const { return -width() / 2; }
    double right() const { return left() + _w; }
    double top() const { return -height() / 2 + _dy; }
    double bottom() const { return height() / 2; }
    Point frontCentre() const { return {(left() + right()) / 2, (top() + bottom()) / 2}; }

    std::vector<Point> front() const;
    std::vector<Point> lid() const;
    std::vector<Point> side() const;
    // The six-sided silhouette of the whole box.
    std::vector<Point> outline() const;

private:
    double _w, _h, _dx, _dy;
};

}  // namespace bundlegen
