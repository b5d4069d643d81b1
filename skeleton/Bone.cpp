/*
 * Turns a bone's local pose into its world transform by way of its parent's matrix and world
 * position. A parent has to be updated before its children, since they read its fields as they
 * stand.
 */
#include "skeleton/Bone.h"

#include <cmath>
#include <numbers>

#include "skeleton/BoneData.h"

namespace spine {

Bone::Bone(const BoneData& data, Bone* parent) : data(data), parent(parent) { setToBindPose(); }

void Bone::updateWorldTransform(bool flipX, bool flipY) {
    if (parent) {
        worldX = x * parent->m00 + y * parent->m01 + parent->worldX;
        worldY = x * parent->m10 + y * parent->m11 + parent->worldY;
        worldScaleX = data.inheritScale ? parent->worldScaleX * scaleX : scaleX;
        worldScaleY = data.inheritScale ? parent->worldScaleY * scaleY : scaleY;
        worldRotation = data.inheritRotation ? parent->worldRotation + rotation : rotation;
    } else {
        worldX = flipX ? -x : x;
        worldY = flipY ? -y : y;
        worldScaleX = scaleX;
        worldScaleY = scaleY;
        worldRotation = rotation;
    }
    double radians = worldRotation * (std::numbers::pi / 180.0);
    double cosine = std::cos(radians);
    double sine = std::sin(radians);
    m00 = cosine * worldScaleX;
    m10 = sine * worldScaleX;
    m01 = -sine * worldScaleY;
    m11 = cosine * worldScaleY;
    // The flip goes into the matrix, while worldRotation and the world scales stay unflipped.
    // Children pick it up through the parent's matrix: with flipX, an unrotated root at x 10 and
    // scale 1 puts a child with x 5 at -10 - 5 = -15.
    if (flipX) {
        m00 = -m00;
        m01 = -m01;
    }
    if (flipY) {
        m10 = -m10;
        m11 = -m11;
    }
}

void Bone::setToBindPose() {
    x = data.x;
    y = data.y;
    rotation = data.rotation;
    scaleX = data.scaleX;
    scaleY = data.scaleY;
}

}  // namespace spine
