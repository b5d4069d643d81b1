#pragma once
#include <optional>
#include <string>

#include "skeleton/RgbColor.h"

namespace spine {

class Bone;
class RegionAttachment;
class Skeleton;
class SlotData;
class SlotDrawable;

// A slot of a live skeleton: colour (0..255 per channel) and the attachment it shows.
class Slot {
public:
    // Starts in the setup pose.
    Slot(const SlotData& data, Skeleton& skeleton, Bone& bone);

    void setColor(double r, double g, double b, double a);
    // Hides the drawable of the attachment shown so far, if it has one.
    void setAttachment(const RegionAttachment* attachment);
    void setToBindPose();

    const SlotData& data;
    Skeleton& skeleton;
    Bone& bone;
    const std::string& name;
    double r = 255;
    double g = 255;
    double b = 255;
    double a = 255;
    const RegionAttachment* attachment = nullptr;
    // Fixed colour channels written over the animated ones on every pose.
    std::optional<RgbColor> colorChromaOverride;

private:
    friend class Skeleton;
    // The attachment posed last and its drawable (nullptr when making it failed): an
    // attachment's drawable never changes once made, so the next pose needs no lookup.
    const RegionAttachment* _posedAttachment = nullptr;
    SlotDrawable* _posedDrawable = nullptr;
};

}  // namespace spine
