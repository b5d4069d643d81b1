/*
 * Renders a string into a texture at its on-screen pixel size and draws it as one quad. draw works
 * out the scale from view, world matrix and viewport, renders again only when an input changed,
 * and has textCorners place the image. The vertices go out in world units because the target
 * applies the view itself.
 */
#include "engine/scene/TextBox.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/SdlFont.h"
#include "engine/scene/Font.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Texture.h"
#include "engine/scene/Viewport.h"

namespace engine {

namespace {
constexpr int MAX_PIXEL_SIZE = 512;
}  // namespace

Rect TextBox::worldBounds() const {
    Rect r = _rect.normalized();
    const Affine& m = worldMatrix();
    Vec2 c[4] = {m.apply({r.xMin, r.yMin}), m.apply({r.xMax, r.yMin}), m.apply({r.xMax, r.yMax}),
                 m.apply({r.xMin, r.yMax})};
    Rect out{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec2& p : c)
        out = {std::min(out.xMin, p.x), std::min(out.yMin, p.y), std::max(out.xMax, p.x), std::max(out.yMax, p.y)};
    return out;
}

// The whole rectangle counts, even with no text or font set.
bool TextBox::hit(Vec2 worldPoint) const {
    return visible() && _rect.normalized().contains(worldMatrix().inverse().apply(worldPoint));
}

std::array<Vec2, 4> TextBox::textCorners(Vec2 extent, const Affine& toScreen, Vec2 margin) const {
    // A mirrored frame gets one axis flipped back: y when model y points down the screen (a
    // skeleton's bone node), else x.
    double fx = 1, fy = 1;
    if (toScreen.det() < 0) (toScreen.d < 0 ? fy : fx) = -1;
    // The rectangle in the corrected frame, where x reads rightwards and y points up.
    double left = std::min(fx * _rect.xMin, fx * _rect.xMax), right = std::max(fx * _rect.xMin, fx * _rect.xMax);
    // Negating swaps the ends, hence the fresh min and max: with fy = -1 a box from y 0 to 10
    // becomes -10 to 0, and top is 0, the edge higher on screen.
    double bottom = std::min(fy * _rect.yMin, fy * _rect.yMax), top = std::max(fy * _rect.yMin, fy * _rect.yMax);
    double w = extent.x, h = extent.y;
    // Text 40 wide centred in 0 to 100 starts at 30; text wider than the box overhangs both sides
    // equally.
    double x0 = _h == HAlign::LEFT ? left : _h == HAlign::RIGHT ? right - w : (left + right - w) / 2;
    double y1 = _v == VAlign::TOP ? top : _v == VAlign::BOTTOM ? bottom + h : (bottom + top + h) / 2;
    // Each flip is its own inverse, so the same factors lead back to model space.
    auto back = [fx, fy](double x, double y) { return Vec2{fx * x, fy * y}; };
    double mx = margin.x, my = margin.y;
    return {back(x0 - mx, y1 + my), back(x0 + w + mx, y1 + my), back(x0 + w + mx, y1 - h - my),
            back(x0 - mx, y1 - h - my)};
}

void TextBox::draw(RenderTarget& target) {
    if (!visible() || _text.empty() || !_font) return;
    SDL_Renderer* renderer = target.sdlRenderer();
    if (!renderer) return;
    Affine m = target.view() * worldMatrix();
    Vec2 ppu = target.viewport() ? target.viewport()->pixelsPerUnit() : Vec2{1, 1};
    // Pixels per model unit along the box's own axes.
    double sx = std::hypot(m.a * ppu.x, m.b * ppu.y), sy = std::hypot(m.c * ppu.x, m.d * ppu.y);
    // Written as a negated test so that NaN is rejected too; both values are divisors below.
    if (!(sx > 0) || !(sy > 0)) return;
    int pixelSize = std::clamp(static_cast<int>(std::lround(_size * sy)), 1, MAX_PIXEL_SIZE);
    int outline = std::clamp(static_cast<int>(std::lround(_outline * sy)), 0, pixelSize);

    // An expired font locks to null and cannot match a new one. A failed render leaves _rendered
    // null, so the next draw tries again.
    if (!_rendered || _renderedText != _text || _renderedSize != pixelSize || _renderedOutline != outline ||
        _renderedFont.lock() != _font) {
        _rendered.reset();
        _renderedText = _text;
        _renderedSize = pixelSize;
        _renderedOutline = outline;
        _renderedFont = _font;
        if (TTF_Font* face = _font->atSize(pixelSize)) {
            if (SDL_Surface* s = sdl::renderText(face, _text, outline))
                _rendered = Texture::fromSurface(s, "text:" + _text);
        }
    }
    if (!_rendered || _rendered->width() <= 2 * outline) return;

    // The image includes the rim on both sides: at 2 pixels per unit, a 4 pixel outline gives a
    // margin of 2, and a 208 pixel image holds 100 units of text.
    Vec2 margin{outline / sx, outline / sy};
    auto corners =
        textCorners({_rendered->width() / sx - 2 * margin.x, _rendered->height() / sy - 2 * margin.y}, m, margin);
    const Affine& world = worldMatrix();
    static const Vec2 UV[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::array<RenderTarget::Vertex, 4> v;
    for (size_t i = 0; i < 4; ++i) v[i] = {world.apply(corners[i]), UV[i]};
    Color c = color();
    // Straight alpha becomes premultiplied here: white at alpha 0.5 is sent as 0.5 in all four
    // channels.
    target.quad(v, _rendered.get(), {c.r * c.a, c.g * c.a, c.b * c.a, c.a}, blendMode());
}

}  // namespace engine
