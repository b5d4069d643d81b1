#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Prop.h"
#include "engine/scene/Viewport.h"

namespace engine {

class RenderTarget;

// An ordered set of props drawn through a viewport, optionally through a camera whose
// location is multiplied by the parallax factor.
class Layer {
public:
    Layer();
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    void setViewport(const Viewport* vp) { _viewport = vp; }
    const Viewport* viewport() const { return _viewport; }
    void setCamera(std::shared_ptr<Transform> camera) {
        _camera = std::move(camera);
        _viewStamp = 0;
    }
    const std::shared_ptr<Transform>& camera() const { return _camera; }
    void setParallax(double mx, double my) {
        _parallax = {mx, my};
        _viewStamp = 0;
    }
    Vec2 parallax() const { return _parallax; }

    // A prop belongs to at most one layer; inserting it here takes it out of any other.
    void insertProp(const std::shared_ptr<Prop>& prop);
    void removeProp(const std::shared_ptr<Prop>& prop);
    void removeProp(Prop* prop);
    void clear();
    size_t size() const { return _props.size(); }
    // Props in draw order (priority, then insertion).
    const std::vector<std::shared_ptr<Prop>>& props() const;

    // Visible props whose deck covers the world point, topmost (last drawn) first. Transparent
    // props count; hidden ones do not. A coarse grid over the props' world bounds finds the
    // candidates; only the props that moved since the last query (theirs, a parent's or their
    // deck's change) are placed anew.
    std::vector<std::shared_ptr<Prop>> propsAt(Vec2 worldPoint) const;
    // How many times a prop has been (re)placed in the hit grid so far.
    uint64_t gridPlacements() const { return _gridPlacements; }

    // Window pixels (origin top-left, y down) to this layer's world and back, through the
    // viewport and the camera. Without a viewport window pixels are taken as view units.
    Vec2 wndToWorld(Vec2 wnd) const;
    Vec2 worldToWnd(Vec2 world) const;
    // The window rectangle spanned by a world rectangle's corners (xMin, yMin) and (xMax, yMax),
    // through one view matrix for both.
    Rect worldRectToWnd(const Rect& world) const;

    // World-to-view matrix: the camera's inverse with parallax applied. Kept until the camera
    // moves: every corner mapped to the window would invert it otherwise.
    Affine viewMatrix() const;
    void draw(RenderTarget& target);

    // A prop's priority changed: order must be rebuilt.
    void markUnsorted() { _sorted = false; }

private:
    friend class Prop;
    void _sort() const;
    // A prop of this layer may cover another area now.
    void _propMoved(Prop& prop);
    void _forgetStale(Prop& prop);
    // Brings the grid up to date: the stale props, or everything when the grid's cell size
    // no longer suits the props.
    void _updateGrid() const;
    void _place(Prop& prop) const;
    void _unplace(Prop& prop) const;

    const Viewport* _viewport = nullptr;
    std::shared_ptr<Transform> _camera;
    Vec2 _parallax{1, 1};
    mutable Affine _view;
    mutable uint64_t _viewStamp = 0;  // the camera's world stamp _view was computed for; 0 none
    mutable std::vector<std::shared_ptr<Prop>> _props;
    mutable bool _sorted = true;
    uint64_t _nextInsertion = 1;

    // Coarse hit grid over the props' world bounds: square cells hashed into buckets.
    struct Grid;
    mutable std::unique_ptr<Grid> _grid;
    // Props inserted or moved since they were last placed.
    mutable std::vector<Prop*> _stale;
    mutable uint64_t _gridPlacements = 0;
};

}  // namespace engine
