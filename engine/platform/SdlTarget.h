#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/platform/Letterbox.h"
#include "engine/scene/RenderTarget.h"

namespace engine {

// Draws through an SDL renderer with SDL_RenderGeometry. A frame's triangles are kept until
// flush, which leaves out the rows of a quad that opaque quads drawn later hide, draws the
// rows of a quad that sample only opaque texels without blending, and sends consecutive
// triangles of one texture, blend mode and clip in one call. A software rasteriser's time
// goes by the pixels it fills, and every pixel comes out as drawing all of them would.
class SdlTarget : public RenderTarget {
public:
    // `screenHeight`: the game's screen, in pixels; drawn where `setPlacement` puts it.
    SdlTarget(SDL_Renderer* renderer, int screenHeight);

    // Where the screen lies in the renderer's output pixels.
    void setPlacement(const Letterbox& placement) { _placement = placement; }
    // A frame begins: nothing is drawn outside `picture` (output pixels).
    void beginFrame(const SDL_Rect& picture);

    void quad(const std::array<Vertex, 4>& v, Texture* texture, Color color, BlendMode blend,
              const Rect* opaque) override;
    void triangles(const Vertex* v, int count, Color color, BlendMode blend) override;
    SDL_Renderer* sdlRenderer() override { return _renderer; }

    // Sends what was drawn; call before reading pixels or presenting.
    void flush();
    // Off: every triangle is drawn blended as given (pictures to compare with).
    void setSkipHidden(bool on) { _skipHidden = on; }
    // Geometry calls sent so far (each a run of one texture, blend mode and clip).
    long long batches() const { return _batches; }
    // Pixels inside the bounds of everything drawn so far, and the pixels sent to be filled.
    double boundsPixels() const { return _boundsPixels; }
    double sentPixels() const { return _sentPixels; }
    // Whether the renderer took the premultiplied blend modes (false: straight alpha fallback).
    bool premultipliedBlending() const { return _premultiplied; }

private:
    // Pixels [x0, x1) by [y0, y1) of the output.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        bool operator==(const Box&) const = default;
    };
    // A part of an item's bounds drawn with one clip; `solid` parts are drawn unblended.
    struct Piece {
        Box clip;
        bool solid = false;
        bool operator==(const Piece&) const = default;
    };
    struct Item {
        SDL_Texture* texture;
        BlendMode blend;
        int firstIndex, indexCount;
        Box bounds;  // every pixel the triangles may fill
        Box solid;   // pixels that sample only opaque texels at full alpha (or empty)
        Box cover;   // pixels surely filled opaque, hiding what was drawn before
        int firstPiece = 0, pieceCount = 0;
    };

    SDL_Vertex _vertex(const Vertex& v, const SDL_Color& c) const;
    SDL_Color _color(Color c) const;
    Box _bounds(int firstVertex, int count) const;
    void _solidParts(Item& item, Texture* texture, const Rect* opaque) const;
    void _plan();
    // Cuts an item's visible rows into the parts drawn; may widen `rows` back to the whole item.
    void _piecesOf(Item& item, std::vector<std::pair<int, int>>& rows);
    // Draws the gathered batch, which shares the pieces of `first`.
    void _send(const Item& first);

    SDL_Renderer* _renderer;
    int _screenHeight;
    Letterbox _placement;
    Box _picture;
    bool _premultiplied = true;
    bool _skipHidden = true;
    SDL_BlendMode _normal;
    SDL_BlendMode _add;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<int> _batch;  // indices of the items drawn in one call
    std::vector<Item> _items;
    std::vector<Piece> _pieces;
    // Per output row, the run of pixels that opaque items drawn later fill.
    std::vector<std::pair<int, int>> _covered;
    long long _batches = 0;
    double _boundsPixels = 0, _sentPixels = 0;
};

}  // namespace engine
