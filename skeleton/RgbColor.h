#pragma once

namespace spine {

// Colour channels 0..255 without alpha.
struct RgbColor {
    double r = 255;
    double g = 255;
    double b = 255;
    bool operator==(const RgbColor&) const = default;
};

}  // namespace spine
