#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "config/HighlightGroup.h"
#include "engine/core/Vec2.h"

struct MenuLogo {
    std::string spine;
    double scale = 1;
    engine::Vec2 position;  // from the top-left corner of the screen
    std::map<std::string, std::string> animations;
};

struct MenuButtons {
    std::string spine;
    double scale = 1;
    engine::Vec2 position;        // added to positionAddAbs
    engine::Vec2 positionAddAbs;  // pixels: the bottom-right corner of the screen
    std::map<std::string, std::string> animations;
    std::map<std::string, std::string> strings;   // fixed texts; the slogan boxes are set by the menu
    std::map<std::string, engine::Vec2> offsets;  // text tag to offset, skeleton units
    std::vector<std::string> ignoreText;          // text slots drawn as images
};

struct MenuConfig {
    double music_delay = 0;  // seconds from entering the menu to its music
    MenuLogo logo;
    MenuButtons buttons;
    std::vector<HighlightGroup> highlighting;
    // Two-line slogans; one is picked at random on every entry into the menu.
    std::vector<std::array<std::string, 2>> random_phrases;
};

struct UrlConfig {
    std::string fb;  // the game's page on Facebook
    std::string tw;  // its Twitter account
};

MenuConfig buildMenuConfig();
UrlConfig buildUrlConfig();
