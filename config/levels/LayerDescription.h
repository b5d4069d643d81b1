#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/Range.h"
#include "engine/core/Vec2.h"

// A tiled background strip; lengths in design units.
struct LayerBackground {
    std::string image;
    engine::Vec2 size;   // one tile
    double offsetY = 0;  // y of the tile's centre above the scene's bottom
    bool additive = false;
};

// One spawn row of a layer: a cursor that steps along the layer by `distance`.
struct SpawnRow {
    double distance = 0;
    double jitter = 0;                             // objects move by at most +-jitter from the cursor
    double probability = 0;                        // percent chance per step
    std::optional<std::string> probability_class;  // "coin", "magnet" or "health"
    // Window in the layer's own coordinates from where the layer was placed.
    std::optional<double> start;
    std::optional<double> ends;
    std::vector<std::string> objects;  // kinds, one picked at random per spawn
};

// One parallax layer of an environment (or of every environment, "all").
struct LayerDescription {
    std::vector<std::string> env;  // environment names; a single name is a list of one
    double multiplier = 1;         // 0 static backdrop, 1 moves with the track, above 1 foreground
    double order = 0;              // drawing order among the world's layers; the skier is at 100
    bool padding = false;          // fills the strip below the scene; exists only when SCENE_PADDING > 0
    bool show_swipe = false;       // draws the swipe trail
    bool debug = false;            // logs spawning and trashing
    std::optional<LayerBackground> background;
    std::optional<std::vector<SpawnRow>> object_distribution;
    std::map<std::string, Range> object_offsets;  // offset class ("standing", "hanging") to y range

    // True when the layer belongs to the environment: its list holds "all" or the part of
    // the name before any "#".
    bool belongsTo(const std::string& envName) const;
    // True when the list holds the name itself (no "all", no suffix cutting).
    bool namesEnv(const std::string& envName) const;
};

// The part of an environment name before any "#": "sochi-track#gold" selects the layers of "sochi-track".
std::string layerEnvName(const std::string& envName);
