#pragma once
#include <optional>
#include <string>

#include "engine/core/Vec2.h"

// The text-slot convention that the game's skeleton loader and the bundle generator share. A
// slot "_text-" TAG "-" ALIGN shows the text of TAG in a box laid out round its attachment's
// region: the loader lays the box out from the region (`box`), the generator places the
// region so that the text lands where the art wants it (`anchor`). Lengths are the region's
// own, y pointing down the screen.
struct TextSlot {
    static constexpr const char* PREFIX = "_text-";
    // Text size per region height.
    static constexpr double SIZE = 1.35;
    // Share of the region's height by which the box sits lower than the region.
    static constexpr double SHIFT = 0.45;
    // Centred and right-justified boxes reach this many region widths past the region.
    static constexpr double REACH = 10;

    enum class Across { LEFT, CENTRE, RIGHT };
    enum class Down { TOP, CENTRE, BOTTOM };

    // The text box round a region: its corners in the box's own frame, whose pivot lies at
    // (w/2, h/2), and the text size.
    struct Box {
        double x0, y0, x1, y1;
        double size;
    };

    std::string tag;
    std::string align;  // alignment letters

    // TAG (up to the next hyphen) and ALIGN (after it, up to a further hyphen) of a slot
    // name; nothing when the name is no text slot's or either is missing.
    static std::optional<TextSlot> parse(const std::string& slotName);

    Across across() const;  // "l" left, else "r" right, else centred
    Down down() const;      // "t" top, else "b" bottom, else centred

    // The box of a region w × h; `offset` and `size` are the tag's shift and text size at the
    // skeleton's load scale, where the skeleton gives them.
    Box box(double w, double h, engine::Vec2 offset, std::optional<double> size) const;
    // Where the text's anchor (its left end, centre or right end; its top, middle or bottom)
    // lies from the region's centre when the tag has no offset.
    engine::Vec2 anchor(double w, double h) const;
    // The region height whose text has `size` and a box of no extra height.
    static double regionHeight(double size) { return size / SIZE; }
};
