#pragma once
#include <array>

#include "engine/core/Vec2.h"
#include "engine/scene/Deck.h"

struct SDL_Renderer;

namespace engine {

class Texture;
class Viewport;

// Where decks put their triangles: the window or offscreen renderer, or nothing (headless
// without rendering, where draws only count). Coordinates handed in are world units (the
// deck applied the prop's world matrix); the target applies the layer's view matrix and
// maps the result to pixels through the layer's viewport.
class RenderTarget {
public:
    struct Vertex {
        Vec2 pos;
        Vec2 uv;
    };
    virtual ~RenderTarget() = default;
    // Two triangles from four corners (upper-left, upper-right, lower-right, lower-left).
    // `opaque`: a texture rectangle (fractions, v down) whose texels are all fully opaque, or
    // nullptr; a target may draw what samples only these without blending and leave out what
    // such a part hides.
    virtual void quad(const std::array<Vertex, 4>& v, Texture* texture, Color color, BlendMode blend,
                      const Rect* opaque = nullptr) = 0;
    virtual void triangles(const Vertex* v, int count, Color color, BlendMode blend) = 0;
    // The current layer's view matrix, applied before the viewport.
    void setView(const Affine& view) { _view = view; }
    const Affine& view() const { return _view; }
    // The current layer's viewport (nullptr: world units are window pixels, y up from the bottom).
    void setViewport(const Viewport* vp) { _viewport = vp; }
    const Viewport* viewport() const { return _viewport; }
    long long drawCalls() const { return _drawCalls; }
    // The SDL renderer behind the target, or nullptr; text boxes render their strings with it.
    virtual SDL_Renderer* sdlRenderer() { return nullptr; }

protected:
    Affine _view;
    const Viewport* _viewport = nullptr;
    long long _drawCalls = 0;
};

// Counts what would be drawn; used when there is no renderer.
class NullTarget : public RenderTarget {
public:
    void quad(const std::array<Vertex, 4>&, Texture*, Color, BlendMode, const Rect*) override { ++_drawCalls; }
    void triangles(const Vertex*, int, Color, BlendMode) override { ++_drawCalls; }
};

}  // namespace engine
