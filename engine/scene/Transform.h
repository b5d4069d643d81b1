#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Affine.h"

namespace engine {

// A scene node: location, rotation (degrees, counter-clockwise), scale and pivot, with an
// optional parent. The world matrix is parent world * local and is cached until either changes.
// A node knows its children, so a change reaches the props below it (their layers' hit grids).
class Transform : public std::enable_shared_from_this<Transform> {
public:
    Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    virtual ~Transform();

    void setLoc(double x, double y);
    void setLoc(Vec2 p) { setLoc(p.x, p.y); }
    Vec2 loc() const { return _loc; }
    void setRot(double degrees);
    double rot() const { return _rot; }
    void setScl(double sx, double sy);
    void setScl(Vec2 s) { setScl(s.x, s.y); }
    Vec2 scl() const { return _scl; }
    void setPiv(double x, double y);
    Vec2 piv() const { return _piv; }

    // The child keeps its parent alive; pass nullptr to detach.
    void setParent(std::shared_ptr<Transform> parent);
    const std::shared_ptr<Transform>& parent() const { return _parent; }

    const Affine& worldMatrix() const;
    // Changes each time worldMatrix() computes the matrix anew (never 0 after the first call).
    uint64_t worldStamp() const { return _worldStamp; }
    Vec2 worldLoc() const { return worldMatrix().apply({0, 0}); }
    Vec2 modelToWorld(Vec2 p) const { return worldMatrix().apply(p); }
    Vec2 worldToModel(Vec2 p) const { return worldMatrix().inverse().apply(p); }

protected:
    // This node's world area may have changed: it and every node below it hear of it.
    void _worldChanged();
    // What a node does when its world area may have changed; a prop tells its layer.
    virtual void _onWorldChanged() {}

private:
    void _touch();
    Vec2 _loc{0, 0};
    double _rot = 0;
    Vec2 _scl{1, 1};
    Vec2 _piv{0, 0};
    std::shared_ptr<Transform> _parent;
    // Not owned: a child keeps its parent alive and leaves this list when it goes.
    std::vector<Transform*> _children;

    uint64_t _version = 1;
    mutable uint64_t _cachedVersion = 0;
    mutable uint64_t _cachedParentStamp = 0;
    mutable uint64_t _worldStamp = 0;
    mutable Affine _world;
    static inline uint64_t _stampCounter = 1;
};

}  // namespace engine
