#pragma once
#include <string>

namespace spine {

// A rectangular image placed in its bone's frame. The name is also the image's name: its path
// relative to the skeleton file's folder, without extension.
class RegionAttachment {
public:
    explicit RegionAttachment(std::string name) : name(std::move(name)) {}

    const std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double width = 0;
    double height = 0;
};

}  // namespace spine
