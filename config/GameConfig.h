#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/AchievementsConfig.h"
#include "config/DialogsConfig.h"
#include "config/FtueConfig.h"
#include "config/HudConfig.h"
#include "config/MenuConfig.h"
#include "config/PowerupsConfig.h"
#include "config/Range.h"
#include "config/SizeConfig.h"
#include "config/SkierConfig.h"
#include "config/UpgradesConfig.h"
#include "config/levels/LayerDescription.h"
#include "config/levels/ObjectKind.h"

// Track extension, trashing and object start, in design units.
struct Metrics {
    double activate_objects_ahead = 0;
    double keepAhead = 0;
    double keepBehind = 0;
    double loadPortion = 0;
    double meterInUnits = 0;
};

// An entry of the environment chain, or (under "airport") the interlude's measures.
struct EnvEntry {
    bool airport = false;      // ends in an airport interlude
    bool competitors = false;  // the rival races while it is current
    std::string next;
    std::optional<std::string> skier;  // the skin the skier wears
    double length = 0;
    std::optional<double> loffset;  // the interlude begins this far before the length runs out
    std::optional<double> fadeOut;  // from the point AIRPORT_LEN / 2 before the end
    std::optional<double> fadeIn;
};

struct CompetitorSettings {
    double appear_x = 0;
    double disappear_x = 0;  // taken as pixels
    double min_speed = 0;
    double max_speed = 0;
    Range offset_v;
    double offset_v_reserved = 0;
    std::string spine;
    double scale = 1;
    std::optional<std::string> skin;
    engine::Vec2 position;
    std::map<std::string, std::string> animations;
};

struct CoachSettings {
    double appear_duration = 0;
    double disappear_duration = 0;
    double hidden_x = 0;  // taken as pixels
    std::string spine;
    double scale = 1;
    engine::Vec2 position;
    std::map<std::string, std::string> animations;
};

struct LoadingSettings {
    std::string image0;  // dark picture, always shown
    std::string image1;  // light picture over it
    engine::Vec2 size;
    engine::Vec2 offset;
    engine::Vec2 offsetAbs;  // pixels: the centre of the screen
};

struct BalanceSettings {
    int default_balance = 0;  // coins of a new player
};

struct BarSettings {
    int max_failures = 0;     // continues offered per run
    std::vector<int> prices;  // the price of the first and the second continue
};

// All game data.
struct GameConfig {
    double env_fade_duration = 0;
    std::string first_env;
    double object_slide_distance = 0;
    double object_slide_duration = 0;
    Metrics metrics;
    std::map<std::string, EnvEntry> envs;
    std::vector<LayerDescription> parallaxes;  // identified by identity: never copied after assembly
    std::map<std::string, ObjectKind> objects;
    std::vector<CompetitorSettings> competitors;
    CoachSettings coach;
    LoadingSettings loading;
    BalanceSettings balance;
    BarSettings bar;
    SkierConfig skier;
    FtueConfig ftue;
    MenuConfig menu;
    UrlConfig url;
    DialogsConfig dialogs;
    HudConfig hud;
    std::vector<Powerup> powerups;
    std::vector<Upgrade> upgrades;
    std::map<std::string, AchievementRow> achievements;

    // The chain entry of an environment name (suffix included), or null.
    const EnvEntry* env(const std::string& name) const;
    // The kind of that name, or null.
    const ObjectKind* object(const std::string& name) const;
};

// Builds every table from the current screen size and flags.
GameConfig buildGameConfig(const SizeConfig& size);
