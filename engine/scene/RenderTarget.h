#pragma once
#include <array>

#include "engine/core/Vec2.h"
#include "engine/scene/Deck.h"

struct SDL_Renderer;

namespace engine {

class Texture;

// Where decks put their triangles: the window or offscreen renderer, or nothing (headless
// without rendering, where draws only count). Coordinates handed in are world units after
// the view matrix; the target maps them to pixels through its viewport.
class RenderTarget {
public:
    struct Vertex {
        Vec2 pos;
        Vec2 uv;
    };
    virtual ~RenderTarget() = default;
    // Two triangles from four corners (upper-left, upper-right, lower-right, lower-left).
    virtual void quad(const std::array<Vertex, 4>& v, Texture* texture, Color color, BlendMode blend) = 0;
    virtual void triangles(const Vertex* v, int count, Color color, BlendMode blend) = 0;
    // The current layer's view matrix, applied before the viewport.
    void setView(const Affine& view) { _view = view; }
    const Affine& view() const { return _view; }
    long long drawCalls() const { return _drawCalls; }

protected:
    Affine _view;
    long long _drawCalls = 0;
};

// Counts what would be drawn; used when there is no renderer.
class NullTarget : public RenderTarget {
public:
    void quad(const std::array<Vertex, 4>&, Texture*, Color, BlendMode) override { ++_drawCalls; }
    void triangles(const Vertex*, int, Color, BlendMode) override { ++_drawCalls; }
};

}  // namespace engine
