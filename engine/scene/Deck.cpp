/*
 * Turns what a prop shows into quads and triangles for a render target. Drawing maps model-space
 * corners through the state's world matrix and passes on its colour and blend mode; a script-drawn
 * deck does this through a Pen made for that one draw. Bounds travel the other way: a deck tells
 * the props showing it when they change.
 */
#include "engine/scene/Deck.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Prop.h"
#include "engine/scene/RenderTarget.h"

namespace engine {

namespace {
// Corners upper-left, upper-right, lower-right, lower-left, "upper" being the yMax (y1) side.
std::array<RenderTarget::Vertex, 4> corners(const Affine& m, Rect r, const std::array<Vec2, 4>& uv) {
    // Takes the rectangle as stored, reversed or not: placed as (0, h, w, 0), yMax is 0, so uv[0]
    // lands at y = 0 and the picture flips with its coordinates untouched.
    return {
        RenderTarget::Vertex{m.apply({r.xMin, r.yMax}), uv[0]}, RenderTarget::Vertex{m.apply({r.xMax, r.yMax}), uv[1]},
        RenderTarget::Vertex{m.apply({r.xMax, r.yMin}), uv[2]}, RenderTarget::Vertex{m.apply({r.xMin, r.yMin}), uv[3]}};
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void Deck::_boundsChanged() {
    for (Prop* user : _users) user->_worldChanged();
}

void QuadDeck::setUVRect(double u0, double v0, double u1, double v1) {
    // (x0, y0) is the lower-left corner and (x1, y1) the upper-right one.
    _uv = {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u1, v0}, Vec2{u0, v0}};
}

void QuadDeck::draw(RenderTarget& target, const DrawState& state) {
    target.quad(corners(state.world, _quadRect, _uv), _texture.get(), state.color, state.blend,
                _opaque ? &*_opaque : nullptr);
}

// Ordered sides for the hit test; draw keeps the reversed ones, which carry the flip.
Rect QuadDeck::bounds() const { return _quadRect.normalized(); }

void MultiQuadDeck::draw(RenderTarget& target, const DrawState& state) {
    for (const Quad& q : _quads)
        target.quad(corners(state.world, q.rect, q.uv), _texture.get(), state.color, state.blend);
}

Rect MultiQuadDeck::bounds() const {
    if (_quads.empty()) return {};
    // Starting from a real quad keeps the origin out: x spans 10..20 and 30..40 give 10..40, not
    // 0..40.
    Rect out = _quads.front().rect.normalized();
    for (const Quad& q : _quads) {
        Rect r = q.rect.normalized();
        out = {std::min(out.xMin, r.xMin), std::min(out.yMin, r.yMin), std::max(out.xMax, r.xMax),
               std::max(out.yMax, r.yMax)};
    }
    return out;
}

// Stored premultiplied, so (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5) and its product with the
// prop's premultiplied colour is premultiplied too.
void Pen::setColor(float r, float g, float b, float a) { _color = {r * a, g * a, b * a, a}; }

void Pen::drawLine(Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    double len = d.length();
    // A line without length has no direction, and dividing by it would give NaN corners.
    if (len == 0) return;
    // Half the width along the unit normal: from (0, 0) to (10, 0) at width 2, n is (0, 1) and the
    // quad spans y -1 to 1. The world matrix comes afterwards, so the prop's scale also thickens
    // the line.
    Vec2 n = Vec2{-d.y / len, d.x / len} * (_width / 2.0);
    const Affine& m = _state.world;
    std::array<RenderTarget::Vertex, 4> v{
        RenderTarget::Vertex{m.apply(a + n), {0, 0}}, RenderTarget::Vertex{m.apply(b + n), {1, 0}},
        RenderTarget::Vertex{m.apply(b - n), {1, 1}}, RenderTarget::Vertex{m.apply(a - n), {0, 1}}};
    _target.quad(v, nullptr, times(_color, _state.color), _state.blend);
}

void Pen::fillCircle(Vec2 centre, double radius, int steps) {
    if (steps < 3 || radius <= 0) return;
    const Affine& m = _state.world;
    std::vector<RenderTarget::Vertex> v;
    v.reserve(static_cast<size_t>(steps) * 3);
    Vec2 c = m.apply(centre);
    auto rim = [&](int i) {
        double t = 2 * std::numbers::pi * i / steps;
        return m.apply({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    };
    Vec2 prev = rim(0);
    // Neighbouring triangles share the rim point carried in prev; i = steps comes back to the full
    // turn and closes the circle.
    for (int i = 1; i <= steps; ++i) {
        Vec2 next = rim(i);
        v.push_back({c, {0.5, 0.5}});
        v.push_back({prev, {0, 0}});
        v.push_back({next, {0, 0}});
        prev = next;
    }
    _target.triangles(v.data(), static_cast<int>(v.size()), times(_color, _state.color), _state.blend);
}

void Pen::fillRect(Rect r) {
    static const std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    _target.quad(corners(_state.world, r, uv), nullptr, times(_color, _state.color), _state.blend);
}

void ScriptDeck::draw(RenderTarget& target, const DrawState& state) {
    // Calling an empty std::function would throw.
    if (!_fn) return;
    // The pen refers to target and state, so a script must not keep it after the call; its colour
    // and width start afresh at each draw.
    Pen pen(target, state);
    _fn(pen);
}

}  // namespace engine
