#pragma once
#include <optional>
#include <string>

namespace spine {

class BoneData;

// Setup pose of one slot: its bone, colour (0..255 per channel), blending and the
// attachment it shows before any animation runs.
class SlotData {
public:
    SlotData(std::string name, const BoneData& boneData) : name(std::move(name)), boneData(boneData) {}

    void setColor(double r, double g, double b, double a);

    const std::string name;
    const BoneData& boneData;
    double r = 255;
    double g = 255;
    double b = 255;
    double a = 255;
    bool additive = false;
    std::optional<std::string> attachmentName;
};

}  // namespace spine
