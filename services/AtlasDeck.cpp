#include "services/AtlasDeck.h"

AtlasDeck::AtlasDeck(std::optional<AtlasFrame> frame) : _frame(std::move(frame)) { AtlasDeck::setUVRect(0, 1, 1, 0); }

void AtlasDeck::setUVRect(double a, double b, double c, double d) {
    _askedUV = {a, b, c, d};
    if (!_frame) {
        QuadDeck::setUVRect(a, b, c, d);
        return;
    }
    const AtlasFrame::UV& uv = _frame->uv;
    double A = uv.u0 + a * (uv.u1 - uv.u0);
    double B = uv.v0 + b * (uv.v1 - uv.v0);
    double C = uv.u0 + c * (uv.u1 - uv.u0);
    double D = uv.v0 + d * (uv.v1 - uv.v0);
    // Corners clockwise from the upper left. A rotated frame lies a quarter turn clockwise on
    // the page, so each corner takes the page corner one step further round.
    if (_frame->rotated)
        setUVQuad({C, D}, {C, B}, {A, B}, {A, D});
    else
        setUVQuad({A, D}, {C, D}, {C, B}, {A, B});
}

void AtlasDeck::setRect(double x0, double y0, double x1, double y1) {
    if (!_frame || !_frame->trimmed) {
        QuadDeck::setRect(x0, y0, x1, y1);
        return;
    }
    const AtlasFrame::Offset& o = _frame->offset;
    double w = x1 - x0;
    double h = y1 - y0;
    double left = x0 + o.x * w;
    double bottom = y0 + o.y * h;
    _setQuad(left, bottom, left + w * o.xScale, bottom + h * o.yScale);
}
