#pragma once
#include <array>
#include <string>
#include <vector>

struct PowerupLevel {
    double value;                       // fast start: metres; magnet and coins: spawn-chance factors
    std::array<std::string, 2> titles;  // the two lines shown for this level
};

// A powerup bought on the start screen for one run; the price does not change with the level.
struct Powerup {
    std::string handle;
    std::string icon;
    int price;
    std::vector<PowerupLevel> levels;  // levels 1 to 5
};

std::vector<Powerup> buildPowerupsConfig();
