#pragma once
#include <cstdint>
#include <limits>

namespace spine {

class BoneData;

// A bone of a live skeleton: its local pose (set by animations) and the world transform
// derived from it and its parent.
class Bone {
public:
    // Starts in the setup pose.
    Bone(const BoneData& data, Bone* parent);

    void updateWorldTransform(bool flipX, bool flipY);
    void setToBindPose();

    const BoneData& data;
    Bone* const parent;

    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;

    double worldX = 0;
    double worldY = 0;
    double worldRotation = 0;
    double worldScaleX = 1;
    double worldScaleY = 1;
    double m00 = 1;
    double m01 = 0;
    double m10 = 0;
    double m11 = 1;

private:
    // The bits of the world rotation that the sine and cosine below belong to: a quiet NaN,
    // whose sine and cosine are NaN, until the first update.
    uint64_t _trigRotationBits = 0x7ff8000000000000ULL;
    double _cosine = std::numeric_limits<double>::quiet_NaN();
    double _sine = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace spine
