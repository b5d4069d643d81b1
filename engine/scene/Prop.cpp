/*
 * Connects a transform to the deck it draws and to the layer that orders and hit-tests it. The
 * deck keeps raw back-pointers to its props, so setDeck and the destructor hold that list in step.
 */
#include "engine/scene/Prop.h"

#include <algorithm>

#include "engine/scene/Layer.h"
#include "engine/scene/RenderTarget.h"

namespace engine {

namespace {
// All four corners are mapped because rotation can make any of them the extreme one: a unit square
// turned 45 degrees about its origin corner spans about 1.41 each way.
Rect mappedBounds(const Affine& m, Rect r) {
    Vec2 corners[4] = {m.apply({r.xMin, r.yMin}), m.apply({r.xMax, r.yMin}), m.apply({r.xMax, r.yMax}),
                       m.apply({r.xMin, r.yMax})};
    Rect out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        out.xMin = std::min(out.xMin, c.x);
        out.yMin = std::min(out.yMin, c.y);
        out.xMax = std::max(out.xMax, c.x);
        out.yMax = std::max(out.yMax, c.y);
    }
    return out;
}
}  // namespace

Prop::~Prop() {
    if (_deck) std::erase(_deck->_users, this);
}

void Prop::setDeck(std::shared_ptr<Deck> deck) {
    if (_deck) std::erase(_deck->_users, this);
    _deck = std::move(deck);
    if (_deck) _deck->_users.push_back(this);
    _worldChanged();
}

void Prop::_onWorldChanged() {
    // A stale prop already waits for placement, so further moves cost only this test.
    if (_layer && !_gridStale) _layer->_propMoved(*this);
}

void Prop::setColor(float r, float g, float b, float a) { _color = {r, g, b, a}; }

void Prop::setPriority(double p) {
    if (_priority == p) return;
    _priority = p;
    if (_layer) _layer->markUnsorted();
}

Rect Prop::worldBounds() const {
    if (!_deck) return {};
    return mappedBounds(worldMatrix(), _deck->bounds());
}

bool Prop::hit(Vec2 worldPoint) const {
    if (!_visible || !_deck) return false;
    // Testing in model space keeps a rotated prop from being hit in the empty corners of its world
    // bounds.
    return _deck->bounds().normalized().contains(worldMatrix().inverse().apply(worldPoint));
}

void Prop::draw(RenderTarget& target) {
    if (!_visible || !_deck) return;
    // Fully transparent in both blend modes; skipping saves the deck's vertex work.
    if (_color.r == 0 && _color.g == 0 && _color.b == 0 && _color.a == 0) return;
    _deck->draw(target, DrawState{worldMatrix(), _color, _blend});
}

}  // namespace engine
