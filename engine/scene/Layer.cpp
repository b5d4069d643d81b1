/*
 * Keeps props in draw order, draws them and finds those under a world point. Inserting or
 * reprioritizing a prop may leave the list unsorted; the next read through props() or propsAt()
 * sorts it. propsAt() then compares the stamps in its grid with the current counters, rebuilds on
 * a mismatch and asks the candidates' own hit() for the final answer. Layers share ownership of
 * props, while each prop points back with a raw pointer that removal, clearing and destruction
 * must reset.
 */
#include "engine/scene/Layer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RenderTarget.h"

namespace engine {

namespace {
// A prop covering more cells than this goes to the list every query checks.
constexpr int MAX_CELLS_PER_PROP = 64;
// Bounds the grid at 256 x 256 cells, however thin or crowded the area is.
constexpr int MAX_GRID_SIDE = 256;
}  // namespace

struct Layer::Grid {
    // The three counters as they stood at the last rebuild; a difference in one of them makes the
    // grid stale.
    uint64_t transformEpoch = 0;
    uint64_t deckEpoch = 0;
    uint64_t propsVersion = 0;
    Rect area;
    double cellW = 1, cellH = 1;
    int cols = 0, rows = 0;
    // Cell c lists entries[first[c]] .. entries[first[c + 1]]: prop indexes in draw order.
    std::vector<uint32_t> first;
    std::vector<uint32_t> entries;
    // Indexes of props spanning too many cells, ascending like each cell's list so that propsAt()
    // can merge the two.
    std::vector<uint32_t> large;

    // A point on the area's far edge computes to cols, one past the end; the clamp puts it in the
    // last cell.
    int col(double x) const { return std::clamp(static_cast<int>(std::floor((x - area.xMin) / cellW)), 0, cols - 1); }
    int row(double y) const { return std::clamp(static_cast<int>(std::floor((y - area.yMin) / cellH)), 0, rows - 1); }
};

Layer::Layer() = default;

Layer::~Layer() { clear(); }

// Inserting a prop already here changes nothing, not even its place among equals. One coming from
// another layer gets a fresh insertion number, so it draws after the props of equal priority.
void Layer::insertProp(const std::shared_ptr<Prop>& prop) {
    if (!prop || prop->_layer == this) return;
    if (prop->_layer) prop->_layer->removeProp(prop.get());
    prop->_layer = this;
    prop->_insertion = _nextInsertion++;
    // Appending in order (the common case) keeps the list sorted.
    if (_sorted && !_props.empty() && prop->priority() < _props.back()->priority()) _sorted = false;
    _props.push_back(prop);
    ++_propsVersion;
}

void Layer::removeProp(const std::shared_ptr<Prop>& prop) { removeProp(prop.get()); }

void Layer::removeProp(Prop* prop) {
    if (!prop || prop->_layer != this) return;
    auto it = std::find_if(_props.begin(), _props.end(), [prop](const auto& p) { return p.get() == prop; });
    // Reset before the erase, which may release the last reference and destroy the prop.
    prop->_layer = nullptr;
    if (it == _props.end()) return;
    _props.erase(it);
    ++_propsVersion;
}

void Layer::clear() {
    for (auto& p : _props) p->_layer = nullptr;
    _props.clear();
    _sorted = true;
    ++_propsVersion;
}

// Returns the live list, so inserting or removing props while iterating over it invalidates the
// iteration.
const std::vector<std::shared_ptr<Prop>>& Layer::props() const {
    if (!_sorted) _sort();
    return _props;
}

// std::sort is not stable, so the insertion number must break ties. The version stays as it is
// because whatever cleared _sorted has already bumped it.
void Layer::_sort() const {
    std::sort(_props.begin(), _props.end(), [](const auto& a, const auto& b) {
        if (a->_priority != b->_priority) return a->_priority < b->_priority;
        return a->_insertion < b->_insertion;
    });
    _sorted = true;
}

// Needs _props sorted beforehand: the grid stores positions in that list and relies on them rising
// in draw order.
void Layer::_rebuildGrid() const {
    if (!_grid) _grid = std::make_unique<Grid>();
    Grid& g = *_grid;
    g.transformEpoch = Transform::globalEpoch();
    g.deckEpoch = Deck::boundsEpoch();
    g.propsVersion = _propsVersion;
    g.first.clear();
    g.entries.clear();
    g.large.clear();
    g.cols = g.rows = 0;

    struct Span {
        int c0, r0, c1, r1;  // c0 < 0: not in any cell
    };
    std::vector<Rect> bounds(_props.size());
    bool any = false;
    for (size_t i = 0; i < _props.size(); ++i) {
        Rect r = _props[i]->worldBounds();
        if (!std::isfinite(r.xMin) || !std::isfinite(r.yMin) || !std::isfinite(r.xMax) || !std::isfinite(r.yMax)) {
            // NaN marks bounds that cannot be placed; such a prop enters neither list, and
            // propsAt() does not return it.
            r = {NAN, NAN, NAN, NAN};
        } else if (!any) {
            // The first usable bounds replace the area, which still holds the previous rebuild's
            // rectangle.
            g.area = r;
            any = true;
        } else {
            g.area = {std::min(g.area.xMin, r.xMin), std::min(g.area.yMin, r.yMin), std::max(g.area.xMax, r.xMax),
                      std::max(g.area.yMax, r.yMax)};
        }
        bounds[i] = r;
    }
    // Leaves cols at 0, which propsAt() takes as nothing to find.
    if (!any) return;

    // Square-ish cells, about four props per cell on average.
    double w = std::max(g.area.width(), 1e-9), h = std::max(g.area.height(), 1e-9);
    // For 100 props over 200 x 50 units this aims at 25 cells of side 20, giving 10 columns and 3
    // rows; the cell size is then refitted to 20 x 16.7. The tiny minimum extent above keeps the
    // divisions valid when all bounds lie on one line or point.
    double cell = std::sqrt(w * h / std::max(1.0, _props.size() / 4.0));
    g.cols = std::clamp(static_cast<int>(std::ceil(w / cell)), 1, MAX_GRID_SIDE);
    g.rows = std::clamp(static_cast<int>(std::ceil(h / cell)), 1, MAX_GRID_SIDE);
    g.cellW = w / g.cols;
    g.cellH = h / g.rows;

    std::vector<Span> spans(_props.size());
    g.first.assign(static_cast<size_t>(g.cols) * g.rows + 1, 0);
    for (size_t i = 0; i < _props.size(); ++i) {
        const Rect& r = bounds[i];
        Span& s = spans[i];
        s.c0 = -1;
        if (std::isnan(r.xMin)) continue;
        Span full{g.col(r.xMin), g.row(r.yMin), g.col(r.xMax), g.row(r.yMax)};
        // A span of 8 x 8 cells stays in the grid, 9 x 8 goes to the large list.
        if ((full.c1 - full.c0 + 1) * (full.r1 - full.r0 + 1) > MAX_CELLS_PER_PROP) {
            g.large.push_back(static_cast<uint32_t>(i));
            continue;
        }
        s = full;
        // Counts go one slot late so the running sum turns them into start offsets: cells holding
        // 2, 1 and 3 props give {0, 2, 1, 3}, then {0, 2, 3, 6}.
        for (int y = s.r0; y <= s.r1; ++y)
            for (int x = s.c0; x <= s.c1; ++x) ++g.first[static_cast<size_t>(y) * g.cols + x + 1];
    }
    for (size_t c = 1; c < g.first.size(); ++c) g.first[c] += g.first[c - 1];
    g.entries.resize(g.first.back());
    // Next free slot of each cell. A copy, because first must keep the starts for lookups.
    std::vector<uint32_t> fill(g.first.begin(), g.first.end() - 1);
    for (size_t i = 0; i < _props.size(); ++i) {
        const Span& s = spans[i];
        if (s.c0 < 0) continue;
        for (int y = s.r0; y <= s.r1; ++y)
            for (int x = s.c0; x <= s.c1; ++x)
                g.entries[fill[static_cast<size_t>(y) * g.cols + x]++] = static_cast<uint32_t>(i);
    }
}

std::vector<std::shared_ptr<Prop>> Layer::propsAt(Vec2 worldPoint) const {
    std::vector<std::shared_ptr<Prop>> out;
    if (!_sorted) _sort();
    // Visibility is not among the stamps: hit() checks it at query time, so hiding a prop needs no
    // rebuild.
    if (!_grid || _grid->transformEpoch != Transform::globalEpoch() || _grid->deckEpoch != Deck::boundsEpoch() ||
        _grid->propsVersion != _propsVersion) {
        _rebuildGrid();
    }
    const Grid& g = *_grid;
    if (g.cols == 0 || !g.area.contains(worldPoint)) return out;
    size_t c = static_cast<size_t>(g.row(worldPoint.y)) * g.cols + g.col(worldPoint.x);
    // Both lists ascend in draw order; walking them backwards together yields the topmost first.
    const uint32_t* cellBegin = g.entries.data() + g.first[c];
    const uint32_t* a = g.entries.data() + g.first[c + 1];
    auto b = g.large.rbegin();
    // With 1 and 4 in the cell and 2 in the large list, this visits 4, 2, 1. No index is in both
    // lists, so no prop is returned twice.
    while (a != cellBegin || b != g.large.rend()) {
        uint32_t index;
        if (b == g.large.rend() || (a != cellBegin && *(a - 1) > *b)) {
            index = *--a;
        } else {
            index = *b++;
        }
        const auto& prop = _props[index];
        if (prop->hit(worldPoint)) out.push_back(prop);
    }
    return out;
}

Affine Layer::viewMatrix() const {
    if (!_camera) return {};
    Affine m = _camera->worldMatrix();
    // Scaling just the translation slows scrolling but keeps the camera's rotation and zoom. With
    // parallax 0.5 a camera at x = 100 acts as if at 50. Without a camera parallax has no effect.
    m.tx *= _parallax.x;
    m.ty *= _parallax.y;
    return m.inverse();
}

Vec2 Layer::wndToWorld(Vec2 wnd) const {
    Vec2 view = _viewport ? _viewport->wndToWorld(wnd) : wnd;
    return viewMatrix().inverse().apply(view);
}

Vec2 Layer::worldToWnd(Vec2 world) const {
    Vec2 view = viewMatrix().apply(world);
    return _viewport ? _viewport->worldToWnd(view) : view;
}

void Layer::draw(RenderTarget& target) {
    target.setView(viewMatrix());
    target.setViewport(_viewport);
    // A prop's draw() must not insert or remove props of this layer, since the loop runs over the
    // live list.
    for (const auto& prop : props()) prop->draw(target);
}

}  // namespace engine
