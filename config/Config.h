#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/AudioConfig.h"
#include "config/ClientConfiguration.h"
#include "config/DistanceFormat.h"
#include "config/GameConfig.h"
#include "config/SizeConfig.h"

struct FontsConfig {
    std::string default_;  // the data's key "default"
    std::string style;
};

// A texture atlas description; a strong atlas has its texture loaded at once and kept.
struct AtlasEntry {
    std::string path;
    bool strong = false;
    // The level pictures at the bundle root that it holds, by the start of their names.
    std::vector<std::string> pictures;
    // Holds the static backdrops ("_00_background") of those pictures instead of their atlases.
    bool backdrops = false;
};

// The configuration root.
struct Config {
    std::string salt;  // appended to the save file's text before hashing
    AudioConfig audio;
    SizeConfig size;
    FontsConfig fonts;
    std::vector<AtlasEntry> atlases;  // in load order
    DistanceFormat format;
    std::string default_texture;
    ClientConfiguration client;  // the merged configuration, built by loadConfiguration
    std::map<std::string, ClientConfiguration> configurations;
    GameConfig game;

    // Rebuilds `client`: the keys of "all", then those of the named configuration over them.
    // An unknown name leaves only the keys of "all".
    void loadConfiguration(const std::string& name);
};

extern Config config;

// The platform's documents directory, read when the configuration loads ("./" when absent).
void setPlatformDocumentsDirectory(std::optional<std::string> directory);

// Loads the configuration module: computes the scene globals from the screen size, then
// builds every table afresh (reading ALL_OBJECTS, PADDER_ZOOM and TRACK_OBJ_ZOOM now).
// Tests call it again for a fresh instance; `client` stays empty until loadConfiguration.
void loadConfigModule();

// Whether loadConfigModule has run in this process.
bool configModuleLoaded();
