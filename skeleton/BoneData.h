#pragma once
#include <string>

namespace spine {

// Setup pose of one bone, as read from the skeleton file (lengths already scaled).
class BoneData {
public:
    BoneData(std::string name, const BoneData* parent) : name(std::move(name)), parent(parent) {}

    const std::string name;
    const BoneData* const parent;
    double length = 0;
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    bool inheritScale = true;
    bool inheritRotation = true;
};

}  // namespace spine
