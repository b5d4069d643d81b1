#pragma once
#include <map>
#include <string>
#include <vector>

#include "config/SkeletonObjectSettings.h"
#include "engine/core/Vec2.h"

struct DefaultSpeed {
    double multiplier = 0;             // design units per second at speed factor 1
    double acceleration_distance = 0;  // run-up length, compared with the distance in pixels
    double ffwd_factor = 0;
    double ffwd_godmode_duration = 0;  // seconds of invulnerability after a fast-forward
    double hud_notification_factor_multiplier = 0;
    std::map<std::string, std::string> animations;  // role to skier animation name
};

struct SkierMagnet {
    double coin_activate_offset = 0;    // magnet window ahead of the skier, far end
    double coin_activate_offset_l = 0;  // near end
    double duration = 0;                // seconds of a coin's flight to the skier
    double effect_duration = 0;         // seconds of magnet effect per pickup
    engine::Vec2 dst_location;          // only y is used: the height coins fly to
};

struct SkierHats {
    std::map<std::string, std::vector<std::string>> slots;  // hat to its skeleton slots
    std::vector<std::string> custom;                        // hats picked from at random
};

struct SkierMenuZoom {
    double zoom = 1;
    double duration = 0;
};

struct SkierChasers {
    int number = 0;
    std::vector<std::string> always_present;
    double hidden_offset = 0;
    double mistake_offset = 0;           // the chasers' approach over all lives
    double offset_elimination_rate = 0;  // per second
    engine::Vec2 initial_position;
    double mistake_offset_duration = 0;
};

struct SkierConfig {
    std::string spine;
    std::string spine_ffwd;
    double scale = 1;
    engine::Vec2 position;
    double life_regen = 0;  // lives per second with "life_restore"
    double ffwd_end_duration = 0;
    double obstacle_activate_offset = 0;
    double obstacle_ftue_offset = 0;
    DefaultSpeed default_speed;
    SkierMagnet magnet;
    SkierHats hats;
    SkeletonObjectSettings magnet_indicator;
    SkierMenuZoom menu_zoom;
    SkierChasers chasers;
    std::map<std::string, SkeletonObjectSettings> chaser_types;
};

SkierConfig buildSkierConfig();
