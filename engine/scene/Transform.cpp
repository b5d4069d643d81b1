/*
 * Announces pose changes at once but computes matrices only on demand. A setter that really
 * changes a value raises the node's version and runs the change hook down the whole subtree.
 * worldMatrix() later climbs to the root and, on the way back, recomputes the nodes whose version
 * or parent stamp differs from what their cache was built with.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

Transform::~Transform() {
    if (_parent) std::erase(_parent->_children, this);
}

void Transform::_touch() {
    ++_version;
    _worldChanged();
}

void Transform::_worldChanged() {
    _onWorldChanged();
    for (Transform* child : _children) child->_worldChanged();
}

void Transform::setLoc(double x, double y) {
    // Posing sets the same values every frame; unchanged values keep caches and hit grids valid.
    if (_loc.x == x && _loc.y == y) return;
    _loc = {x, y};
    _touch();
}

void Transform::setRot(double degrees) {
    if (_rot == degrees) return;
    _rot = degrees;
    _touch();
}

void Transform::setScl(double sx, double sy) {
    if (_scl.x == sx && _scl.y == sy) return;
    _scl = {sx, sy};
    _touch();
}

void Transform::setPiv(double x, double y) {
    if (_piv.x == x && _piv.y == y) return;
    _piv = {x, y};
    _touch();
}

void Transform::setParent(std::shared_ptr<Transform> parent) {
    if (parent == _parent) return;
    if (_parent) std::erase(_parent->_children, this);
    _parent = std::move(parent);
    if (_parent) _parent->_children.push_back(this);
    _touch();
}

const Affine& Transform::worldMatrix() const {
    const Affine* parentWorld = nullptr;
    uint64_t parentStamp = 0;
    if (_parent) {
        parentWorld = &_parent->worldMatrix();
        // Read only after the parent's worldMatrix() call, which may have just renewed it; an
        // older stamp would match the cache and return a stale matrix.
        parentStamp = _parent->_worldStamp;
    }
    // Stamps come from one counter shared by every node and start at 2, so 0 stands for no parent.
    if (_cachedVersion == _version && _cachedParentStamp == parentStamp) return _world;
    Affine local = Affine::compose(_loc, _rot, _scl, _piv);
    _world = parentWorld ? *parentWorld * local : local;
    _cachedVersion = _version;
    _cachedParentStamp = parentStamp;
    // A fresh stamp tells the children that their cached matrices are stale.
    _worldStamp = ++_stampCounter;
    return _world;
}

}  // namespace engine
