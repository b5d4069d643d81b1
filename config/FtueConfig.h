#pragma once
#include <map>
#include <optional>
#include <string>

#include "config/SkeletonObjectSettings.h"
#include "engine/core/Vec2.h"

// One first-time hint: tablet and tinter animations, texts, and for obstacles the gesture.
struct FtueClass {
    std::string appear;
    std::string disappear;
    std::string tint_appear;
    std::string tint_disappear;
    std::optional<std::string> finger;  // key of the finger's gesture animations and of `hints`
    std::string title;
    std::string description;
    std::optional<double> delay;  // seconds before the hint shows, for hints started by code
    std::optional<std::string> next;
    std::optional<double> next_delay;
    bool tap_dismisses = false;
    std::optional<double> offset_x;  // design units from the obstacle's origin
    std::optional<double> offset_y;
};

// The arrow drawn on an obstacle, relative to it.
struct FtueHint {
    std::string image;
    engine::Vec2 size;
    engine::Vec2 offset;
};

struct FtueSkeletons {
    SkeletonObjectSettings tablet;
    SkeletonObjectSettings finger;
    SkeletonObjectSettings tinter;
};

struct FtueConfig {
    double notap_delay = 0;    // seconds after a hint appears during which touches are dropped
    double taphide_delay = 0;  // seconds after which any tap hides a hint
    FtueSkeletons skeletons;
    std::map<std::string, FtueClass> classes;
    std::map<std::string, FtueHint> hints;  // by gesture
};

FtueConfig buildFtueConfig();
