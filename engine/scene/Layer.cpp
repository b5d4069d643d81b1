#include "engine/scene/Layer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RenderTarget.h"

namespace engine {

namespace {
// A prop covering more cells than this goes to the list every query checks.
constexpr int MAX_CELLS_PER_PROP = 64;
// So do props whose cells lie this far out, where cell numbers would not fit.
constexpr double MAX_CELL = 1 << 28;
constexpr size_t MIN_BUCKETS = 64;

bool finite(const Rect& r) {
    return std::isfinite(r.xMin) && std::isfinite(r.yMin) && std::isfinite(r.xMax) && std::isfinite(r.yMax);
}
}  // namespace

// Cells are squares of one side, numbered from the world origin; a prop is listed in the
// bucket of every cell its bounds touch. Buckets are shared by cells whose hashes collide,
// so a query keeps only the props whose cells include the point's.
struct Layer::Grid {
    double cell = 1;
    size_t mask = MIN_BUCKETS - 1;
    std::vector<std::vector<Prop*>> buckets = std::vector<std::vector<Prop*>>(MIN_BUCKETS);
    std::vector<Prop*> large;
    // Props in the layer when the cell size was chosen.
    size_t chosenFor = 0;

    std::vector<Prop*>& bucket(int x, int y) {
        uint64_t h =
            static_cast<uint32_t>(x) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint32_t>(y) * 0xC2B2AE3D27D4EB4FULL;
        return buckets[(h ^ (h >> 29)) & mask];
    }
};

Layer::Layer() = default;

Layer::~Layer() { clear(); }

void Layer::insertProp(const std::shared_ptr<Prop>& prop) {
    if (!prop || prop->_layer == this) return;
    if (prop->_layer) prop->_layer->removeProp(prop.get());
    prop->_layer = this;
    prop->_insertion = _nextInsertion++;
    // Appending in order (the common case) keeps the list sorted.
    if (_sorted && !_props.empty() && prop->priority() < _props.back()->priority()) _sorted = false;
    _props.push_back(prop);
    _propMoved(*prop);
}

void Layer::removeProp(const std::shared_ptr<Prop>& prop) { removeProp(prop.get()); }

void Layer::removeProp(Prop* prop) {
    if (!prop || prop->_layer != this) return;
    auto it = std::find_if(_props.begin(), _props.end(), [prop](const auto& p) { return p.get() == prop; });
    _unplace(*prop);
    _forgetStale(*prop);
    prop->_layer = nullptr;
    if (it == _props.end()) return;
    _props.erase(it);
}

void Layer::clear() {
    for (auto& p : _props) {
        p->_layer = nullptr;
        p->_gridPlace = Prop::GridPlace::NONE;
        p->_gridStale = false;
    }
    _props.clear();
    _stale.clear();
    _grid.reset();
    _sorted = true;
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

void Layer::_propMoved(Prop& prop) {
    prop._gridStale = true;
    prop._staleIndex = _stale.size();
    _stale.push_back(&prop);
}

void Layer::_forgetStale(Prop& prop) {
    if (!prop._gridStale) return;
    Prop* last = _stale.back();
    _stale[prop._staleIndex] = last;
    last->_staleIndex = prop._staleIndex;
    _stale.pop_back();
    prop._gridStale = false;
}

void Layer::_place(Prop& prop) const {
    ++_gridPlacements;
    Grid& g = *_grid;
    prop._gridPlace = Prop::GridPlace::NONE;
    Rect r = prop.worldBounds();
    if (!finite(r)) return;
    // A hair wider than the bounds, so a point on an edge finds the prop whichever way the
    // corners were rounded.
    double pad = 1e-9 * (1 + std::max({std::fabs(r.xMin), std::fabs(r.yMin), std::fabs(r.xMax), std::fabs(r.yMax)}));
    double x0 = std::floor((r.xMin - pad) / g.cell), y0 = std::floor((r.yMin - pad) / g.cell);
    double x1 = std::floor((r.xMax + pad) / g.cell), y1 = std::floor((r.yMax + pad) / g.cell);
    bool far = std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1)}) > MAX_CELL;
    if (far || (x1 - x0 + 1) * (y1 - y0 + 1) > MAX_CELLS_PER_PROP) {
        prop._gridPlace = Prop::GridPlace::LARGE;
        g.large.push_back(&prop);
        return;
    }
    prop._gridPlace = Prop::GridPlace::CELLS;
    prop._cellX0 = static_cast<int>(x0);
    prop._cellY0 = static_cast<int>(y0);
    prop._cellX1 = static_cast<int>(x1);
    prop._cellY1 = static_cast<int>(y1);
    for (int y = prop._cellY0; y <= prop._cellY1; ++y)
        for (int x = prop._cellX0; x <= prop._cellX1; ++x) g.bucket(x, y).push_back(&prop);
}

void Layer::_unplace(Prop& prop) const {
    if (!_grid) return;
    Grid& g = *_grid;
    auto drop = [&prop](std::vector<Prop*>& list) {
        auto it = std::find(list.begin(), list.end(), &prop);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (prop._gridPlace == Prop::GridPlace::LARGE) drop(g.large);
    if (prop._gridPlace == Prop::GridPlace::CELLS)
        for (int y = prop._cellY0; y <= prop._cellY1; ++y)
            for (int x = prop._cellX0; x <= prop._cellX1; ++x) drop(g.bucket(x, y));
    prop._gridPlace = Prop::GridPlace::NONE;
}

void Layer::_updateGrid() const {
    // The cell size is chosen for the props at hand; a layer that has grown well past them
    // chooses again and places everything.
    if (_grid && _props.size() <= 2 * _grid->chosenFor + 32) {
        for (Prop* prop : _stale) {
            _unplace(*prop);
            _place(*prop);
            prop->_gridStale = false;
        }
        _stale.clear();
        return;
    }
    _grid = std::make_unique<Grid>();
    Grid& g = *_grid;
    g.chosenFor = _props.size();
    // Square-ish cells, about four props per cell on average over the props' area.
    bool any = false;
    Rect area;
    for (const auto& prop : _props) {
        Rect r = prop->worldBounds();
        if (!finite(r)) continue;
        area = any ? Rect{std::min(area.xMin, r.xMin), std::min(area.yMin, r.yMin), std::max(area.xMax, r.xMax),
                          std::max(area.yMax, r.yMax)}
                   : r;
        any = true;
    }
    if (any) {
        double w = std::max(area.width(), 1e-9), h = std::max(area.height(), 1e-9);
        g.cell = std::sqrt(w * h / std::max(1.0, _props.size() / 4.0));
    }
    size_t buckets = MIN_BUCKETS;
    while (buckets < 2 * _props.size()) buckets *= 2;
    g.buckets.assign(buckets, {});
    g.mask = buckets - 1;
    for (const auto& prop : _props) {
        prop->_gridPlace = Prop::GridPlace::NONE;
        _place(*prop);
        prop->_gridStale = false;
    }
    _stale.clear();
}

std::vector<std::shared_ptr<Prop>> Layer::propsAt(Vec2 worldPoint) const {
    _updateGrid();
    Grid& g = *_grid;
    std::vector<Prop*> found;
    double fx = std::floor(worldPoint.x / g.cell), fy = std::floor(worldPoint.y / g.cell);
    if (std::fabs(fx) <= MAX_CELL && std::fabs(fy) <= MAX_CELL) {
        int x = static_cast<int>(fx), y = static_cast<int>(fy);
        for (Prop* prop : g.bucket(x, y))
            if (prop->_cellX0 <= x && x <= prop->_cellX1 && prop->_cellY0 <= y && y <= prop->_cellY1 &&
                prop->hit(worldPoint))
                found.push_back(prop);
    }
    for (Prop* prop : g.large)
        if (prop->hit(worldPoint)) found.push_back(prop);
    // Topmost first: the reverse of the draw order. A prop met in two cells of one bucket
    // is listed once.
    std::sort(found.begin(), found.end(), [](const Prop* a, const Prop* b) {
        if (a->_priority != b->_priority) return a->_priority > b->_priority;
        return a->_insertion > b->_insertion;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::shared_ptr<Prop>> out;
    out.reserve(found.size());
    for (Prop* prop : found) out.push_back(std::static_pointer_cast<Prop>(prop->shared_from_this()));
    return out;
}

Affine Layer::viewMatrix() const {
    if (!_camera) return {};
    Affine m = _camera->worldMatrix();
    if (_viewStamp == _camera->worldStamp()) return _view;
    m.tx *= _parallax.x;
    m.ty *= _parallax.y;
    _view = m.inverse();
    _viewStamp = _camera->worldStamp();
    return _view;
}

Vec2 Layer::wndToWorld(Vec2 wnd) const {
    Vec2 view = _viewport ? _viewport->wndToWorld(wnd) : wnd;
    return viewMatrix().inverse().apply(view);
}

Vec2 Layer::worldToWnd(Vec2 world) const {
    Vec2 view = viewMatrix().apply(world);
    return _viewport ? _viewport->worldToWnd(view) : view;
}

Rect Layer::worldRectToWnd(const Rect& world) const {
    Affine view = viewMatrix();
    Vec2 a = view.apply({world.xMin, world.yMin}), b = view.apply({world.xMax, world.yMax});
    if (_viewport) {
        a = _viewport->worldToWnd(a);
        b = _viewport->worldToWnd(b);
    }
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void Layer::draw(RenderTarget& target) {
    target.setView(viewMatrix());
    target.setViewport(_viewport);
    // A prop's draw() must not insert or remove props of this layer, since the loop runs over the
    // live list.
    for (const auto& prop : props()) prop->draw(target);
}

}  // namespace engine
