#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// Maps world units to window pixels: origin at the bottom-left corner, y up, one unit a pixel
// when size and scale agree.
class Viewport {
public:
    void setSize(double w, double h) {
        _w = w;
        _h = h;
    }
    void setScale(double w, double h) {
        _sw = w;
        _sh = h;
    }
    double width() const { return _w; }
    double height() const { return _h; }
    // Window pixels per world unit along x and y.
    Vec2 pixelsPerUnit() const { return {_w / _sw, _h / _sh}; }
    // World point (after the camera) to window pixel (origin top-left, y down) and back.
    Vec2 worldToWnd(Vec2 p) const { return {p.x * _w / _sw, _h - p.y * _h / _sh}; }
    Vec2 wndToWorld(Vec2 p) const { return {p.x * _sw / _w, (_h - p.y) * _sh / _h}; }

private:
    double _w = 1, _h = 1, _sw = 1, _sh = 1;
};

}  // namespace engine
