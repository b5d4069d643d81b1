#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/Range.h"
#include "engine/core/Vec2.h"

// Skeleton of a track object.
struct ObjectSpine {
    std::string file;
    double scale = 1;
    std::optional<std::string> skin;
    // Logical role ("idle", "disable_good", "disable_bad1", ...) to animation names; one is
    // picked at random each time the role plays.
    std::map<std::string, std::vector<std::string>> animations;
};

// Each spawn of a chained kind places count objects gap apart.
struct ObjectChain {
    Range count;
    Range distance;
    std::optional<double> time_offset;  // seconds of idle animation skipped per link
};

// A sound entry: one key, or several of which one is picked at random.
using SoundChoice = std::vector<std::string>;

struct ObjectSounds {
    std::optional<SoundChoice> disable_good;
    std::optional<SoundChoice> disable_bad;
    std::optional<SoundChoice> disable_partial;
    std::optional<SoundChoice> collect;
};

// One kind of track object; lengths in design units.
struct ObjectKind {
    // "GameObject", "TapObstacle", "SwipeObstacle", "TapCoin", "Magnet" or "Health"
    // (the data's key is "class").
    std::string class_;
    std::optional<std::string> offset_class;    // which object_offsets range of the layer gives y
    std::optional<engine::Vec2> size;           // image objects
    engine::Vec2 offset;                        // picture relative to the anchor point
    std::map<std::string, std::string> images;  // picture state ("default", "taps1", ...) to path
    std::optional<ObjectSpine> spine;
    bool activatable = false;
    std::optional<double> activation_offset;
    std::optional<double> random_timing;  // seconds
    bool slide_up = false;
    std::optional<ObjectChain> chain;
    std::optional<std::string> ftue_class;
    std::optional<std::string> name;                    // display name counted on the result screen
    std::optional<std::vector<std::string>> direction;  // swipe directions; absent: all four
    std::optional<double> distance;                     // swipe length that clears a swipe obstacle
    std::optional<int> taps;                            // taps that clear a tap obstacle; absent: 1
    std::optional<int> value;                           // coins a collected coin is worth
    ObjectSounds sounds;
};
