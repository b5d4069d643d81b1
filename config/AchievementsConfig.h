#pragma once
#include <map>
#include <string>

#include "config/SizeConfig.h"

// One achievement; its identifier (the map key) is also its identifier at the leaderboard service.
struct AchievementRow {
    std::string key;     // the counter it watches
    double requirement;  // the counter value that completes it; "distance" rows in pixels
    bool proportional;   // partial percentages are reported
    std::string name1;   // the toast's two lines
    std::string name2;
    std::string icon;
    std::string name;  // the achievement's own texts, not shown by the game
    std::string description;
};

// Built after the scene size is known: distance requirements are converted to pixels.
std::map<std::string, AchievementRow> buildAchievementsConfig(const SizeConfig& size);
