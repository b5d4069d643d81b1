/*
 * Reads a tag and alignment letters out of a skeleton slot's name and turns the letters into text
 * layout. The letters are reduced to one case per axis, and both the box and the anchor switch on
 * the horizontal one. The two must agree: moving an edge of the box needs the matching change in
 * the anchor.
 */
#include "config/TextSlot.h"

#include <algorithm>

// "_text-score-lt-x" gives tag "score" and align "lt"; "_text--l" and "_text-score-" give nothing.
std::optional<TextSlot> TextSlot::parse(const std::string& slotName) {
    if (!slotName.starts_with(PREFIX)) return std::nullopt;
    const std::string rest = slotName.substr(std::string(PREFIX).size());
    const size_t hyphen = rest.find('-');
    if (hyphen == std::string::npos || hyphen == 0) return std::nullopt;
    std::string align = rest.substr(hyphen + 1);
    align = align.substr(0, align.find('-'));
    if (align.empty()) return std::nullopt;
    return TextSlot{rest.substr(0, hyphen), align};
}

TextSlot::Across TextSlot::across() const {
    if (align.find('l') != std::string::npos) return Across::LEFT;
    if (align.find('r') != std::string::npos) return Across::RIGHT;
    return Across::CENTRE;
}

TextSlot::Down TextSlot::down() const {
    if (align.find('t') != std::string::npos) return Down::TOP;
    if (align.find('b') != std::string::npos) return Down::BOTTOM;
    return Down::CENTRE;
}

// With w = 100 and h = 40, a centred box without offset or size runs from (-1050, -2) to (1100,
// 58).
TextSlot::Box TextSlot::box(double w, double h, engine::Vec2 offset, std::optional<double> size) const {
    offset.y += SHIFT * h;
    double left = 0;
    double right = 0;
    const double wide = REACH * w;
    switch (across()) {
        case Across::LEFT:
            offset.x += w / 2;
            break;
        case Across::RIGHT:
            left = wide;
            break;
        case Across::CENTRE:
            left = right = wide;
            break;
    }
    double textSize = SIZE * h;
    double extra = 0;
    if (size) {
        textSize = *size;
        // A text size above the default adds the excess to the box, half above and half below, so
        // its middle stays put: h = 40 and size 60 give 60 - 54 = 6, 3 on each side. A smaller
        // size leaves the box unchanged.
        extra = std::max(0.0, textSize - SIZE * h);
    }
    return {-w / 2 + offset.x - left, -h / 2 + offset.y - extra / 2, w + offset.x + right, h + offset.y + extra / 2,
            textSize};
}

engine::Vec2 TextSlot::anchor(double w, double h) const {
    // Round the region's centre the box spans x from -w to w/2 (past both by the reach when
    // centred) and y from (SHIFT - 1)·h to (SHIFT + 1/2)·h; a left-justified box starts at the
    // region's left edge.
    engine::Vec2 a;
    switch (across()) {
        case Across::LEFT:
            a.x = -w / 2;
            break;
        case Across::RIGHT:
            a.x = w / 2;
            break;
        case Across::CENTRE:
            a.x = -w / 4;
            break;
    }
    switch (down()) {
        case Down::TOP:
            a.y = (SHIFT - 1) * h;
            break;
        case Down::BOTTOM:
            a.y = (SHIFT + 0.5) * h;
            break;
        case Down::CENTRE:
            a.y = (SHIFT - 0.25) * h;
            break;
    }
    return a;
}
