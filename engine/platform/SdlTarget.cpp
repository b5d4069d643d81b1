#include "engine/platform/SdlTarget.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/Texture.h"
#include "engine/scene/Viewport.h"

namespace engine {

namespace {
// How far (in pixels, or texels) a pixel's centre or a sample must lie inside an edge to count
// as inside: more than positions and texture coordinates lose on their way to the rasteriser,
// far less than a pixel.
constexpr double EDGE = 1.0 / 16;
// A quad is cut into parts by clips only where that saves at least this many pixels: each part
// costs a call of its own, which a few rows of pixels do not pay for.
constexpr double MIN_SAVING = 16384;

struct Span {
    int lo, hi;  // [lo, hi)
};

// The pixels whose centres lie in [a - margin, b + margin].
Span centresWithin(double a, double b, double margin) {
    return {static_cast<int>(std::ceil(a - margin - 0.5)), static_cast<int>(std::floor(b + margin - 0.5)) + 1};
}

// Along one screen axis the texture coordinate runs linearly from `ta` at `a` to `tb` at `b`
// over a texture `size` texels long: the pixels whose linear samples lie in texels [t0, t1).
// A sample at texel position s = coordinate * size - 0.5 reads texels floor(s) and floor(s) + 1;
// beyond the texture's edges it reads the edge texels.
Span sampledWithin(double a, double b, double ta, double tb, double size, double t0, double t1) {
    const double lo = t0 <= 0 ? -INFINITY : t0 + EDGE, hi = t1 >= size ? INFINITY : t1 - 1 - EDGE;
    if (hi < lo) return {0, 0};
    const double sa = ta * size - 0.5, k = (tb - ta) * size / (b - a);
    if (k == 0) return sa >= lo && sa <= hi ? Span{INT_MIN / 2, INT_MAX / 2} : Span{0, 0};
    double c0 = a + (lo - sa) / k, c1 = a + (hi - sa) / k;
    if (c0 > c1) std::swap(c0, c1);
    // Whole pixels far past the screen, so the conversion stays in range.
    return centresWithin(std::max(c0, -1e6), std::min(c1, 1e6), 0);
}

float along(const SDL_FPoint& p, int axis) { return axis == 0 ? p.x : p.y; }

bool same(const SDL_FPoint& a, const SDL_FPoint& b) { return a.x == b.x && a.y == b.y; }

SDL_FPoint minus(const SDL_FPoint& a, const SDL_FPoint& b) { return {a.x - b.x, a.y - b.y}; }

// The axis an edge runs along (0 x or u, 1 y or v), or -1 when it is slanted or has no length.
int axisOf(const SDL_FPoint& edge) {
    if (edge.y == 0 && edge.x != 0) return 0;
    if (edge.x == 0 && edge.y != 0) return 1;
    return -1;
}
}  // namespace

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
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _picture = {0, 0, w, h};
}

void SdlTarget::beginFrame(const SDL_Rect& picture) {
    _picture = {picture.x, picture.y, picture.x + picture.w, picture.y + picture.h};
}

SDL_Color SdlTarget::_color(Color c) const {
    // Undoes the premultiplication: (0.25, 0, 0, 0.5) becomes (0.5, 0, 0, 0.5). Alpha 0 is left
    // out to avoid dividing by zero.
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

SdlTarget::Box SdlTarget::_bounds(int firstVertex, int count) const {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = firstVertex; i < firstVertex + count; ++i) {
        const SDL_FPoint& p = _vertices[i].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Positions beyond the picture (or not numbers) only widen the bounds to the picture.
    if (!(x0 <= x1 && y0 <= y1)) return {};
    Span xs = centresWithin(std::max<double>(x0, _picture.x0 - 1), std::min<double>(x1, _picture.x1 + 1), EDGE);
    Span ys = centresWithin(std::max<double>(y0, _picture.y0 - 1), std::min<double>(y1, _picture.y1 + 1), EDGE);
    return {std::max(xs.lo, _picture.x0), std::max(ys.lo, _picture.y0), std::min(xs.hi, _picture.x1),
            std::min(ys.hi, _picture.y1)};
}

void SdlTarget::_solidParts(Item& item, Texture* texture, const Rect* opaque) const {
    const SDL_Vertex* q = &_vertices[_vertices.size() - 4];
    if (item.blend != BlendMode::NORMAL || q[0].color.a != 255 || item.bounds.empty()) return;
    if (!item.texture) item.solid = item.bounds;  // one opaque colour: blending changes nothing
    // The rest needs a rectangle along the screen's axes whose texture coordinates run along
    // its sides, the same in both triangles.
    const SDL_FPoint p0 = q[0].position, p1 = q[1].position, p3 = q[3].position;
    if (!same(minus(p1, p0), minus(q[2].position, p3)) || !same(minus(p3, p0), minus(q[2].position, p1))) return;
    const int s1 = axisOf(minus(p1, p0)), s2 = axisOf(minus(p3, p0));
    if (s1 < 0 || s2 < 0 || s1 == s2) return;
    Span inner[2];
    inner[s1] = centresWithin(std::min(along(p0, s1), along(p1, s1)), std::max(along(p0, s1), along(p1, s1)), -EDGE);
    inner[s2] = centresWithin(std::min(along(p0, s2), along(p3, s2)), std::max(along(p0, s2), along(p3, s2)), -EDGE);
    if (item.texture) {
        if (!opaque || !texture->uploaded()) return;  // a texture that failed shows the fallback's texels
        const SDL_FPoint t0 = q[0].tex_coord, t1 = q[1].tex_coord, t3 = q[3].tex_coord;
        if (!same(minus(t1, t0), minus(q[2].tex_coord, t3)) || !same(minus(t3, t0), minus(q[2].tex_coord, t1))) return;
        const int u1 = axisOf(minus(t1, t0)), u2 = axisOf(minus(t3, t0));
        if (u1 < 0 || u2 < 0 || u1 == u2) return;
        const double size[2] = {double(texture->width()), double(texture->height())};
        const double lo[2] = {std::round(opaque->xMin * size[0]), std::round(opaque->yMin * size[1])};
        const double hi[2] = {std::round(opaque->xMax * size[0]), std::round(opaque->yMax * size[1])};
        Span solid[2];
        solid[s1] = sampledWithin(along(p0, s1), along(p1, s1), along(t0, u1), along(t1, u1), size[u1], lo[u1], hi[u1]);
        solid[s2] = sampledWithin(along(p0, s2), along(p3, s2), along(t0, u2), along(t3, u2), size[u2], lo[u2], hi[u2]);
        item.solid = {std::max(solid[0].lo, item.bounds.x0), std::max(solid[1].lo, item.bounds.y0),
                      std::min(solid[0].hi, item.bounds.x1), std::min(solid[1].hi, item.bounds.y1)};
    }
    item.cover = {std::max(inner[0].lo, item.solid.x0), std::max(inner[1].lo, item.solid.y0),
                  std::min(inner[0].hi, item.solid.x1), std::min(inner[1].hi, item.solid.y1)};
}

void SdlTarget::quad(const std::array<Vertex, 4>& v, Texture* texture, Color color, BlendMode blend,
                     const Rect* opaque) {
    ++_drawCalls;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = texture->sdlTexture();
        if (!tex) return;  // failed, and no fallback to show instead
    }
    SDL_Color c = _color(color);
    int base = static_cast<int>(_vertices.size());
    for (const Vertex& corner : v) _vertices.push_back(_vertex(corner, c));
    Item item{tex, blend, static_cast<int>(_indices.size()), 6, _bounds(base, 4), {}, {}};
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
    if (_skipHidden) _solidParts(item, texture, opaque);
    _items.push_back(item);
}

void SdlTarget::triangles(const Vertex* v, int count, Color color, BlendMode blend) {
    ++_drawCalls;
    SDL_Color c = _color(color);
    int base = static_cast<int>(_vertices.size());
    Item item{nullptr, blend, static_cast<int>(_indices.size()), count, {}, {}, {}};
    for (int i = 0; i < count; ++i) {
        _vertices.push_back(_vertex(v[i], c));
        _indices.push_back(base + i);
    }
    item.bounds = _bounds(base, count);
    _items.push_back(item);
}

void SdlTarget::_piecesOf(Item& item, std::vector<std::pair<int, int>>& rows) {
    item.firstPiece = static_cast<int>(_pieces.size());
    const Box& b = item.bounds;
    const double width = b.x1 - b.x0;
    int visible = 0;
    for (auto [r0, r1] : rows) visible += r1 - r0;
    if (rows.size() > 1 || visible < b.y1 - b.y0) {
        if (visible == 0) return;
        if ((b.y1 - b.y0 - visible) * width < MIN_SAVING) rows.assign(1, {b.y0, b.y1});
    }
    Box s = item.solid;
    int solidRows = 0;
    for (auto [r0, r1] : rows) solidRows += std::max(0, std::min(r1, s.y1) - std::max(r0, s.y0));
    if (double(solidRows) * (s.x1 - s.x0) < MIN_SAVING) s = {};
    auto add = [&](int x0, int y0, int x1, int y1, bool solid) {
        if (x0 >= x1 || y0 >= y1) return;
        Box clip{x0, y0, x1, y1};
        // Clips as wide (and high) as the bounds widen to the picture, so that neighbours of one
        // strip share theirs and go in one call.
        if (x0 == b.x0 && x1 == b.x1) {
            clip.x0 = _picture.x0;
            clip.x1 = _picture.x1;
            if (y0 == b.y0 && y1 == b.y1) {
                clip.y0 = _picture.y0;
                clip.y1 = _picture.y1;
            }
        }
        _pieces.push_back({clip, solid});
    };
    for (auto [r0, r1] : rows) {
        if (s.empty() || r1 <= s.y0 || r0 >= s.y1) {
            add(b.x0, r0, b.x1, r1, false);
            continue;
        }
        add(b.x0, r0, b.x1, s.y0, false);
        const int y0 = std::max(r0, s.y0), y1 = std::min(r1, s.y1);
        add(b.x0, y0, s.x0, y1, false);
        add(s.x0, y0, s.x1, y1, true);
        add(s.x1, y0, b.x1, y1, false);
        add(b.x0, s.y1, b.x1, r1, false);
    }
    item.pieceCount = static_cast<int>(_pieces.size()) - item.firstPiece;
}

void SdlTarget::_plan() {
    _pieces.clear();
    _covered.assign(std::max(0, _picture.y1 - _picture.y0), {0, 0});
    std::vector<std::pair<int, int>> rows;
    // From the last item back, so each one knows what the later ones cover.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        Item& item = *it;
        rows.clear();
        if (!_skipHidden) {
            rows.emplace_back(item.bounds.y0, item.bounds.y1);
        } else {
            for (int y = item.bounds.y0; y < item.bounds.y1; ++y) {
                auto [lo, hi] = _covered[y - _picture.y0];
                if (lo <= item.bounds.x0 && hi >= item.bounds.x1 && lo < hi) continue;
                if (!rows.empty() && rows.back().second == y) {
                    rows.back().second = y + 1;
                } else {
                    rows.emplace_back(y, y + 1);
                }
            }
        }
        if (item.bounds.empty()) rows.clear();
        if (!rows.empty()) _piecesOf(item, rows);
        for (int y = item.cover.y0; y < item.cover.y1 && item.cover.x0 < item.cover.x1; ++y) {
            auto& [lo, hi] = _covered[y - _picture.y0];
            // One run a row: a run that meets this one joins it, else the wider one stays.
            if (lo < hi && item.cover.x0 <= hi && item.cover.x1 >= lo) {
                lo = std::min(lo, item.cover.x0);
                hi = std::max(hi, item.cover.x1);
            } else if (item.cover.x1 - item.cover.x0 > hi - lo) {
                lo = item.cover.x0;
                hi = item.cover.x1;
            }
        }
    }
}

void SdlTarget::_send(const Item& first) {
    SDL_BlendMode mode = first.blend == BlendMode::ADD ? _add : _normal;
    for (int p = first.firstPiece; p < first.firstPiece + first.pieceCount; ++p) {
        const Piece& piece = _pieces[p];
        SDL_Rect clip{piece.clip.x0, piece.clip.y0, piece.clip.x1 - piece.clip.x0, piece.clip.y1 - piece.clip.y0};
        SDL_RenderSetClipRect(_renderer, &clip);
        SDL_BlendMode m = piece.solid ? SDL_BLENDMODE_NONE : mode;
        if (first.texture) {
            SDL_SetTextureBlendMode(first.texture, m);
        } else {
            SDL_SetRenderDrawBlendMode(_renderer, m);
        }
        ++_batches;
        SDL_RenderGeometry(_renderer, first.texture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _batch.data(), static_cast<int>(_batch.size()));
    }
}

void SdlTarget::flush() {
    if (_items.empty()) return;
    _plan();
    auto area = [](const Box& a, const Box& b) {
        long w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
        return w > 0 && h > 0 ? double(w) * double(h) : 0.0;
    };
    for (const Item& item : _items) _boundsPixels += area(item.bounds, item.bounds);
    for (size_t i = 0; i < _items.size();) {
        const Item& first = _items[i];
        if (first.pieceCount == 0) {
            ++i;
            continue;
        }
        _batch.clear();
        size_t j = i;
        // Neighbours of one texture, blend mode and clips go in one call; what draws nothing
        // (wholly hidden, or off the picture) neither joins nor parts them.
        for (; j < _items.size(); ++j) {
            const Item& next = _items[j];
            if (next.pieceCount == 0) continue;
            if (next.texture != first.texture || next.blend != first.blend ||
                !std::equal(_pieces.begin() + first.firstPiece, _pieces.begin() + first.firstPiece + first.pieceCount,
                            _pieces.begin() + next.firstPiece, _pieces.begin() + next.firstPiece + next.pieceCount))
                break;
            _batch.insert(_batch.end(), _indices.begin() + next.firstIndex,
                          _indices.begin() + next.firstIndex + next.indexCount);
            for (int p = next.firstPiece; p < next.firstPiece + next.pieceCount; ++p)
                _sentPixels += area(_pieces[p].clip, next.bounds);
        }
        _send(first);
        i = j;
    }
    SDL_Rect picture{_picture.x0, _picture.y0, _picture.x1 - _picture.x0, _picture.y1 - _picture.y0};
    SDL_RenderSetClipRect(_renderer, &picture);
    _vertices.clear();
    _indices.clear();
    _items.clear();
}

}  // namespace engine
