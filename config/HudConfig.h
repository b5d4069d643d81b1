#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/SkeletonObjectSettings.h"
#include "engine/core/Vec2.h"

// One HUD element; its location is the scaled `offset` plus `offsetAbs` (screen pixels).
struct HudElement {
    std::string key;
    std::string kind;  // "icon" or "text"
    engine::Vec2 offset;
    engine::Vec2 offsetAbs;  // the top-left or top-right corner of the screen
    // Icons: the quad is centred on the prop's origin, or placed by `pivot` (design units from its centre).
    std::optional<std::string> image;
    std::optional<engine::Vec2> size;
    std::optional<engine::Vec2> pivot;
    // Text boxes: left, bottom, right, top relative to the location, design units.
    std::optional<engine::Rect> rect;
    std::optional<double> text_size;
    bool right = false;                  // right-justified, vertically centred
    bool center = false;                 // centred both ways
    std::optional<engine::Color> color;  // absent: opaque white
    double outline = 0;                  // a rim round the glyphs, design units
};

struct HudConfig {
    std::vector<HudElement> elements;                           // in creation order
    std::map<std::string, SkeletonObjectSettings> medals;       // "bronze", "silver", "gold"
    std::map<std::string, SkeletonObjectSettings> medal_shots;  // the same kinds
    SkeletonObjectSettings achievement_toast;

    // The element of that key, or null.
    const HudElement* element(const std::string& key) const;
};

HudConfig buildHudConfig();
