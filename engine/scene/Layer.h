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
    void setCamera(std::shared_ptr<Transform> camera) { _camera = std::move(camera); }
    const std::shared_ptr<Transform>& camera() const { return _camera; }
    void setParallax(double mx, double my) { _parallax = {mx, my}; }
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
    // candidates; it is rebuilt only after something moved or the prop set changed.
    std::vector<std::shared_ptr<Prop>> propsAt(Vec2 worldPoint) const;

    // Window pixels (origin top-left, y down) to this layer's world and back, through the
    // viewport and the camera. Without a viewport window pixels are taken as view units.
    Vec2 wndToWorld(Vec2 wnd) const;
    Vec2 worldToWnd(Vec2 world) const;

    // World-to-view matrix: the camera's inverse with parallax applied.
    Affine viewMatrix() const;
    void draw(RenderTarget& target);

    // A prop's priority changed: order must be rebuilt.
    void markUnsorted() {
        _sorted = false;
        ++_propsVersion;
    }

private:
    void _sort() const;
    void _rebuildGrid() const;

    const Viewport* _viewport = nullptr;
    std::shared_ptr<Transform> _camera;
    Vec2 _parallax{1, 1};
    mutable std::vector<std::shared_ptr<Prop>> _props;
    mutable bool _sorted = true;
    uint64_t _nextInsertion = 1;
    uint64_t _propsVersion = 1;  // bumped on insertion, removal and reordering

    // Coarse hit grid over the props' world bounds, rebuilt when any transform changed.
    struct Grid;
    mutable std::unique_ptr<Grid> _grid;
};

}  // namespace engine
