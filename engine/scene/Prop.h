#pragma once
#include <memory>

#include "engine/scene/Deck.h"
#include "engine/scene/Transform.h"

namespace engine {

class Layer;
class RenderTarget;

// A transform that draws a deck. Colour is premultiplied. Props of one layer draw by
// priority, ties in insertion order.
class Prop : public Transform {
public:
    Prop() = default;
    ~Prop() override;

    void setDeck(std::shared_ptr<Deck> deck);
    const std::shared_ptr<Deck>& deck() const { return _deck; }

    void setColor(float r, float g, float b, float a);
    void setColor(Color c) { setColor(c.r, c.g, c.b, c.a); }
    Color color() const { return _color; }
    void setBlendMode(BlendMode m) { _blend = m; }
    BlendMode blendMode() const { return _blend; }
    void setVisible(bool v) { _visible = v; }
    bool visible() const { return _visible; }
    void setPriority(double p);
    double priority() const { return _priority; }

    // The layer this prop is inserted in, or nullptr.
    Layer* layer() const { return _layer; }

    // World-space bounds of the deck (empty when there is none).
    virtual Rect worldBounds() const;
    // Whether the world point lies on the deck's area. Transparent props are hit; hidden ones
    // (setVisible(false)) are not.
    virtual bool hit(Vec2 worldPoint) const;
    virtual void draw(RenderTarget& target);

protected:
    void _onWorldChanged() override;

private:
    friend class Layer;
    friend class Deck;
    std::shared_ptr<Deck> _deck;
    Color _color{1, 1, 1, 1};
    BlendMode _blend = BlendMode::NORMAL;
    bool _visible = true;
    double _priority = 0;
    Layer* _layer = nullptr;
    uint64_t _insertion = 0;

    // The prop's place in its layer's hit grid, kept by the layer: the cells its bounds
    // touched when it was last placed (or none), and whether it moved since.
    enum class GridPlace { NONE, CELLS, LARGE };
    GridPlace _gridPlace = GridPlace::NONE;
    int _cellX0 = 0, _cellY0 = 0, _cellX1 = -1, _cellY1 = -1;
    bool _gridStale = false;
    size_t _staleIndex = 0;  // position in the layer's list of stale props
};

}  // namespace engine
