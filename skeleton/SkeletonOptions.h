#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "skeleton/Actions.h"
#include "skeleton/RgbColor.h"

namespace spine {

// How an owner wants its skeleton built. The asset service fills absent keys with their
// defaults and keeps the record on the skeleton it creates; drawables made later (also after
// the skeleton came back from the pool) follow that first record.
struct SkeletonOptions {
    // Load scale; also multiplies offsets and text_size.
    double scale = 1;
    // Text tag -> string shown by that text slot.
    std::map<std::string, std::string> strings;
    // Text tag -> box shift in art units; dx to the right, dy downwards on screen.
    std::map<std::string, engine::Vec2> offsets;
    // Text tag -> text size in art units.
    std::map<std::string, double> text_size;
    // Font file of every text box; the asset service puts in its default font.
    std::optional<std::string> font;
    // Slot name -> touch actions; the key "all" is for the whole skeleton.
    std::map<std::string, Actions> actions;
    // Slot name -> image path (relative to the bundle root) drawn instead of the attachment's.
    std::map<std::string, std::string> attachmentOverride;
    // Slot name -> fixed colour channels; alpha stays animated.
    std::map<std::string, RgbColor> colorOverride;
    // Text slots drawn as ordinary images.
    std::vector<std::string> ignoreText;
    // Added to every drawable's draw priority.
    double priority = 0;
    // Values per second of the timeline value cache; off when absent.
    std::optional<double> cache;
    std::optional<bool> debugBones;
};

}  // namespace spine
