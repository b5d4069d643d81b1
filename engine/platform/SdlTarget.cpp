#include "engine/platform/SdlTarget.h"

#include <algorithm>

#include "engine/scene/Texture.h"
#include "engine/scene/Viewport.h"

namespace engine {

SdlTarget::SdlTarget(SDL_Renderer* renderer, int screenHeight) : _renderer(renderer), _screenHeight(screenHeight) {
    _normal =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    _add = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // The software renderer rejects custom modes: fall back to straight alpha.
    if (SDL_SetRenderDrawBlendMode(_renderer, _normal) != 0 || SDL_SetRenderDrawBlendMode(_renderer, _add) != 0) {
        _premultiplied = false;
        _normal = SDL_BLENDMODE_BLEND;
        _add = SDL_BLENDMODE_ADD;
    }
}

SDL_Color SdlTarget::_color(Color c) const {
    if (!_premultiplied && c.a > 0) {
        // Straight-alpha blending multiplies by alpha itself.
        c = {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
    }
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_Vertex SdlTarget::_vertex(const Vertex& v, const SDL_Color& c) const {
    Vec2 p = _view.apply(v.pos);
    Vec2 wnd = _placement.toWindow(_viewport ? _viewport->worldToWnd(p) : Vec2{p.x, _screenHeight - p.y});
    return {{static_cast<float>(wnd.x), static_cast<float>(wnd.y)},
            c,
            {static_cast<float>(v.uv.x), static_cast<float>(v.uv.y)}};
}

void SdlTarget::_batchFor(SDL_Texture* texture, BlendMode blend) {
    if (texture != _batchTexture || blend != _batchBlend) flush();
    _batchTexture = texture;
    _batchBlend = blend;
}

void SdlTarget::quad(const std::array<Vertex, 4>& v, Texture* texture, Color color, BlendMode blend) {
    ++_drawCalls;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = texture->sdlTexture();
        if (!tex) return;  // failed, and no fallback to show instead
    }
    _batchFor(tex, blend);
    SDL_Color c = _color(color);
    int base = static_cast<int>(_vertices.size());
    for (const Vertex& corner : v) _vertices.push_back(_vertex(corner, c));
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
}

void SdlTarget::triangles(const Vertex* v, int count, Color color, BlendMode blend) {
    ++_drawCalls;
    _batchFor(nullptr, blend);
    SDL_Color c = _color(color);
    int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < count; ++i) {
        _vertices.push_back(_vertex(v[i], c));
        _indices.push_back(base + i);
    }
}

void SdlTarget::flush() {
    if (_indices.empty()) return;
    SDL_BlendMode mode = _batchBlend == BlendMode::ADD ? _add : _normal;
    if (_batchTexture) {
        SDL_SetTextureBlendMode(_batchTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
