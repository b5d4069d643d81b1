#include "services/AtlasDeck.h"

AtlasDeck::AtlasDeck(std::shared_ptr<const AtlasFrame> frame) : _frame(std::move(frame)) {
    AtlasDeck::setUVRect(0, 1, 1, 0);
    if (_frame && _frame->opaque) {
        const AtlasFrame::UV& o = *_frame->opaque;
        setOpaqueUV(engine::Rect{o.u0, o.v0, o.u1, o.v1});
    }
}

void AtlasDeck::setUVRect(double a, double b, double c, double d) {
    _askedUV = {a, b, c, d};
    if (!_frame) {
        QuadDeck::setUVRect(a, b, c, d);
        return;
    }
    const AtlasFrame::UV& uv = _frame->uv;
    const double du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    // Corners clockwise from the upper left take the image fractions (a, d), (c, d), (c, b), (a, b).
    if (!_frame->rotated) {
        double A = uv.u0 + a * du, B = uv.v0 + b * dv, C = uv.u0 + c * du, D = uv.v0 + d * dv;
        setUVQuad({A, D}, {C, D}, {C, B}, {A, B});
        return;
    }
    // A rotated frame lies a quarter turn clockwise on the page: the image's x runs down the
    // page's v and its y (downwards) runs leftwards along u from the frame's right edge. The
    // whole image, (0, 1, 1, 0), comes out as (u1, v0), (u1, v1), (u0, v1), (u0, v0).
    double va = uv.v0 + a * dv, vc = uv.v0 + c * dv;
    double ub = uv.u1 - b * du, ud = uv.u1 - d * du;
    setUVQuad({ud, va}, {ud, vc}, {ub, vc}, {ub, va});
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
