#pragma once
#include <optional>

#include "engine/core/Vec2.h"

namespace engine {

// Places the game's fixed screen in a window of any size: scaled by one factor to fit,
// centred on whole pixels, with bars where the shapes differ. Window positions are pixels,
// origin top-left, y down, as the screen's.
struct Letterbox {
    static Letterbox fit(Vec2 screen, Vec2 window);

    Vec2 toWindow(Vec2 screenPoint) const { return offset + screenPoint * scale; }
    // The screen point under a window point; absent in a bar.
    std::optional<Vec2> toScreen(Vec2 windowPoint) const;
    // The nearest screen point: a drag that leaves the picture keeps its finger on the edge.
    Vec2 clampToScreen(Vec2 windowPoint) const;

    Vec2 screen{1, 1};
    double scale = 1;  // window pixels per screen pixel
    Vec2 offset;       // window position of the screen's top-left corner
};

}  // namespace engine
