/*
 * Derives a bone's world position, rotation, scale and 2x2 matrix from its local pose and its
 * parent's world values. The parent must be updated first, because its matrix and position are
 * read as they stand. Resetting to the setup pose changes only local values, so the world ones lag
 * until the next update.
 */
#include "skeleton/Bone.h"

#include <bit>
#include <cmath>
#include <numbers>

#include "skeleton/BoneData.h"

namespace spine {

Bone::Bone(const BoneData& data, Bone* parent) : data(data), parent(parent) { setToBindPose(); }

void Bone::updateWorldTransform(bool flipX, bool flipY) {
    if (parent) {
        // The parent's matrix already holds the flips. With a parent at rotation 90, scale 2 and
        // no flips, local (10, 0) lands 20 along y; with flipY, at -20.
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
    // Most bones keep their world rotation from frame to frame; the sine and cosine stay.
    // Compared bit for bit, as -0 has a sine of its own.
    uint64_t rotationBits = std::bit_cast<uint64_t>(worldRotation);
    if (rotationBits != _trigRotationBits) {
        double radians = worldRotation * (std::numbers::pi / 180.0);
        _cosine = std::cos(radians);
        _sine = std::sin(radians);
        _trigRotationBits = rotationBits;
    }
    if (worldScaleX == 1 && worldScaleY == 1) {
        m00 = _cosine;
        m10 = _sine;
        m01 = -_sine;
        m11 = _cosine;
    } else {
        m00 = _cosine * worldScaleX;
        m10 = _sine * worldScaleX;
        m01 = -_sine * worldScaleY;
        m11 = _cosine * worldScaleY;
    }
    // Only the matrix is mirrored; worldRotation stays unflipped for children to add to.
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
