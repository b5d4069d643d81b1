#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/platform/Letterbox.h"
#include "engine/scene/RenderTarget.h"

namespace engine {

// Draws through an SDL renderer with SDL_RenderGeometry. Consecutive triangles of one texture
// and blend mode are sent in one call.
class SdlTarget : public RenderTarget {
public:
    // `screenHeight`: the game's screen, in pixels; drawn where `setPlacement` puts it.
    SdlTarget(SDL_Renderer* renderer, int screenHeight);

    // Where the screen lies in the renderer's output pixels.
    void setPlacement(const Letterbox& placement) { _placement = placement; }

    void quad(const std::array<Vertex, 4>& v, Texture* texture, Color color, BlendMode blend) override;
    void triangles(const Vertex* v, int count, Color color, BlendMode blend) override;
    SDL_Renderer* sdlRenderer() override { return _renderer; }

    // Sends what is batched; call before reading pixels or presenting.
    void flush();
    // Whether the renderer took the premultiplied blend modes (false: straight alpha fallback).
    bool premultipliedBlending() const { return _premultiplied; }

private:
    SDL_Vertex _vertex(const Vertex& v, const SDL_Color& c) const;
    SDL_Color _color(Color c) const;
    void _batchFor(SDL_Texture* texture, BlendMode blend);

    SDL_Renderer* _renderer;
    int _screenHeight;
    Letterbox _placement;
    bool _premultiplied = true;
    SDL_BlendMode _normal;
    SDL_BlendMode _add;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::NORMAL;
};

}  // namespace engine
