/*
 * Fits the screen into a window and maps window points back, undoing offset + point * scale.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(Vec2 screen, Vec2 window) {
    Letterbox box;
    box.screen = screen;
    // An empty size keeps the default scale of 1, so the way back has no zero to divide by.
    if (screen.x <= 0 || screen.y <= 0 || window.x <= 0 || window.y <= 0) return box;
    // A 1024x768 screen in a 1920x1080 window: the smaller of 1.875 and 1.40625 wins, the picture
    // is 1440 wide and the offset is (240, 0).
    box.scale = std::min(window.x / screen.x, window.y / screen.y);
    box.offset = {std::floor((window.x - screen.x * box.scale) / 2), std::floor((window.y - screen.y * box.scale) / 2)};
    return box;
}

std::optional<Vec2> Letterbox::toScreen(Vec2 windowPoint) const {
    Vec2 p = (windowPoint - offset) * (1 / scale);
    if (p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) return std::nullopt;
    return p;
}

Vec2 Letterbox::clampToScreen(Vec2 windowPoint) const {
    Vec2 p = (windowPoint - offset) * (1 / scale);
    return {std::clamp(p.x, 0.0, screen.x), std::clamp(p.y, 0.0, screen.y)};
}

}  // namespace engine
