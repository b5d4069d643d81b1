#pragma once
#include <optional>
#include <string>
#include <vector>

// One upgrade line; the final row of a chain has no price and only shows it complete.
struct Upgrade {
    std::string handle;  // stored in the save file when bought
    std::string name;
    std::string subtitle;
    std::string icon;
    std::optional<int> price;
    std::optional<std::string> requires_;  // the data's key "requires": owned before the row is offered
    std::optional<std::string> powerup;    // the powerup whose level the row sets
    std::optional<int> powrup_level;       // spelt so in the data and the save logic
    int circles = 0;                       // level marks shown
    int dots = 0;                          // of which filled
};

std::vector<Upgrade> buildUpgradesConfig();
