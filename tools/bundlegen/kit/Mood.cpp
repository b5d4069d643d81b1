#include "tools/bundlegen/kit/Mood.h"

namespace bundlegen {

Color Mood::operator()(const Color& c) const {
    if (!_night) return c;
    // Moonlight: colours sink towards a deep night blue and lose most of their brightness,
    // lighter surfaces (snow) staying lighter than dark ones.
    const Color blue = Color::hex("#1B2E5E");
    Color toned{c.r + (blue.r - c.r) * 0.6, c.g + (blue.g - c.g) * 0.6, c.b + (blue.b - c.b) * 0.55, c.a};
    double lift = 0.55 + 0.25 * (0.3 * c.r + 0.59 * c.g + 0.11 * c.b);
    return {toned.r * lift, toned.g * lift, toned.b * lift * 1.08, c.a};
}

}  // namespace bundlegen
