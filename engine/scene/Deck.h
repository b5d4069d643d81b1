#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Affine.h"

namespace engine {

class Prop;
class Texture;
class RenderTarget;

enum class BlendMode { NORMAL, ADD };

// What a deck draws with: the prop's world matrix, its premultiplied colour and blend mode.
struct DrawState {
    Affine world;
    Color color;
    BlendMode blend = BlendMode::NORMAL;
};

// Something a prop can show. Bounds are in the prop's model space; the hit test uses them.
// A deck knows the props that show it, so new bounds reach their layers' hit grids.
class Deck {
public:
    Deck() = default;
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;
    virtual ~Deck() = default;
    virtual void draw(RenderTarget& target, const DrawState& state) = 0;
    virtual Rect bounds() const = 0;

protected:
    void _boundsChanged();

private:
    friend class Prop;
    // Not owned: a prop keeps its deck alive and leaves this list when it lets it go.
    std::vector<Prop*> _users;
};

// One textured quad. The rectangle is its placement in model space; the texture coordinates
// of the four corners (clockwise from the upper left) default to the whole image, v down.
// "Upper" is the y1 side of the placement: with (0, 0, w, h) the image shows upright in a
// y-up frame, with (0, h, w, 0) upright in a y-down frame (a skeleton's bone node).
class QuadDeck : public Deck {
public:
    void setTexture(std::shared_ptr<Texture> t) { _texture = std::move(t); }
    const std::shared_ptr<Texture>& texture() const { return _texture; }

    // Placement (x0, y0) to (x1, y1); virtual so atlas decks can place trimmed frames.
    virtual void setRect(double x0, double y0, double x1, double y1) { _setQuad(x0, y0, x1, y1); }
    Rect rect() const { return _quadRect; }
    // Texture rectangle: (u0, v0) is put at the quad's (x0, y0) corner, (u1, v1) at (x1, y1).
    virtual void setUVRect(double u0, double v0, double u1, double v1);
    // Texture coordinates of the corners: upper-left, upper-right, lower-right, lower-left
    // (upper means the y1 side of the rectangle).
    void setUVQuad(Vec2 ul, Vec2 ur, Vec2 lr, Vec2 ll) { _uv = {ul, ur, lr, ll}; }
    const std::array<Vec2, 4>& uvQuad() const { return _uv; }
    // The texture rectangle (fractions, v down) whose texels are all fully opaque, or none;
    // handed to the target with every draw.
    void setOpaqueUV(std::optional<Rect> uv) { _opaque = uv; }
    const std::optional<Rect>& opaqueUV() const { return _opaque; }

    void draw(RenderTarget& target, const DrawState& state) override;
    Rect bounds() const override;

protected:
    void _setQuad(double x0, double y0, double x1, double y1) {
        _quadRect = {x0, y0, x1, y1};
        _boundsChanged();
    }

private:
    std::shared_ptr<Texture> _texture;
    Rect _quadRect{0, 0, 1, 1};  // xMin..xMax may be reversed (x1 < x0) when a caller flips
    std::array<Vec2, 4> _uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    std::optional<Rect> _opaque;
};

// Several textured quads of one texture (a tiled strip, a bar made of pieces).
class MultiQuadDeck : public Deck {
public:
    struct Quad {
        Rect rect;               // placement in model space
        std::array<Vec2, 4> uv;  // corners as in QuadDeck
    };
    void setTexture(std::shared_ptr<Texture> t) { _texture = std::move(t); }
    void clear() {
        _quads.clear();
        _boundsChanged();
    }
    void add(const Quad& q) {
        _quads.push_back(q);
        _boundsChanged();
    }
    const std::vector<Quad>& quads() const { return _quads; }

    void draw(RenderTarget& target, const DrawState& state) override;
    Rect bounds() const override;

private:
    std::shared_ptr<Texture> _texture;
    std::vector<Quad> _quads;
};

// Drawing commands run by a script-drawn deck, in model space. The pen's colour is straight
// (not premultiplied) and is multiplied with the prop's colour. Lines are quads `width` model
// units thick; circles are fans of `steps` triangles.
class Pen {
public:
    Pen(RenderTarget& target, const DrawState& state) : _target(target), _state(state) {}
    void setColor(float r, float g, float b, float a = 1);
    void setWidth(float w) { _width = w; }
    void drawLine(Vec2 a, Vec2 b);
    void fillCircle(Vec2 centre, double radius, int steps);
    void fillRect(Rect r);

private:
    RenderTarget& _target;
    const DrawState& _state;
    Color _color{1, 1, 1, 1};
    float _width = 1;
};

class ScriptDeck : public Deck {
public:
    using DrawFn = std::function<void(Pen&)>;
    void setDraw(DrawFn fn) { _fn = std::move(fn); }
    void setBounds(Rect r) {
        _bounds = r;
        _boundsChanged();
    }
    void draw(RenderTarget& target, const DrawState& state) override;
    Rect bounds() const override { return _bounds; }

private:
    DrawFn _fn;
    Rect _bounds{0, 0, 0, 0};
};

}  // namespace engine
