#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/HighlightGroup.h"
#include "engine/core/Vec2.h"

struct DialogSounds {
    std::optional<std::string> open;
    std::optional<std::string> close;
};

// A screen's settings record; scale and offset are design values.
struct DialogSettings {
    std::string spine;
    double scale = 1;
    engine::Vec2 offset;  // from the centre of the screen, unless the screen places itself
    // "assemble" (opening), "idle" (looped after it), "disappear" (closing) and the screen's own.
    std::map<std::string, std::string> animations;
    std::map<std::string, std::string> strings;   // text tag to text
    std::map<std::string, engine::Vec2> offsets;  // text tag to offset, skeleton units
    std::map<std::string, double> text_size;      // text tag to size
    std::vector<std::string> ignoreText;          // text slots drawn as images
    std::vector<HighlightGroup> highlighting;
    DialogSounds sounds;
    bool overlap = false;  // shown over the current dialog without hiding it
    std::optional<double> priority;
    std::optional<double> line_delay;  // upgrades screen: seconds between the lines' entrances
    std::optional<double> height;      // upgrade line: vertical spacing, design units
};

struct DialogGlobals {
    double highlight_alpha = 0;
    double highlight_duration = 0;
    double unhighlight_delay = 0;
    double unhighlight_duration = 0;
    double zoom_factor = 1;
};

struct DialogsConfig {
    DialogGlobals global;
    DialogSettings start_screen;
    DialogSettings upgrades_screen;
    DialogSettings upgrade_line;
    DialogSettings energy_screen;
    DialogSettings pause_screen;
    DialogSettings win_screen;
    DialogSettings content_screen;
    DialogSettings charity_screen;
    DialogSettings credits_screen;

    // Every screen's settings, in the order above: what reads all screens (the asset list,
    // the loading, the generator, the preview) walks this, so a new screen is added here.
    std::array<const DialogSettings*, 9> screens() const;
    // The screen whose skeleton file is `spine`, or none.
    const DialogSettings* screenOf(const std::string& spine) const;
};

DialogsConfig buildDialogsConfig();
