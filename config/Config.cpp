/*
 * Assembles the game's configuration root and merges the client settings for one named setup.
 * loadConfigModule builds a complete Config in a local variable and then moves it into the global
 * that the rest of the program reads. That move leaves the client settings empty, so
 * loadConfiguration has to follow every load. The documents directory has to be set before
 * loading, because its value is copied into a table then.
 */
#include "config/Config.h"

#include "config/Screen.h"

#ifndef SKI_SALT
// The salt goes into the save file's hash, so a build with another salt computes hashes that no
// longer match those stored by earlier builds.
#define SKI_SALT "qv7Rk2mWz9TnXb4LpE6sHc1YdA"
#endif

// sizeof also counts a literal's terminating null, hence the minus one. The macro has to be a
// string literal: for a pointer this would measure the pointer.
static_assert(sizeof(SKI_SALT) - 1 == 26, "the save file salt has 26 characters");

Config config;

namespace {

std::optional<std::string> platformDocumentsDirectory;
bool moduleLoaded = false;

// Each row gives path, strong, pictures and backdrops in that order, and omitted trailing values
// keep their defaults. The env1.json row is therefore strong, holds pictures whose names start
// with "finland_", and has backdrops false.
std::vector<AtlasEntry> atlasList() {
    // The first environment's page is strong: the menu shows it and every run starts in it. A
    // run reads the others ahead and lets them go behind it.
    return {
        {"env1.json", true, {"finland_"}},
        {"env2.json", false, {"mountains_"}},
        {"env3.json", false, {"colombia-"}},
        {"env4.json", false, {"sochi_", "pedestal"}},
        {"backs.json", true, {}, true},
        {"spine/main_menu/main_menu_atlas.json", false},
        {"spine/level_start/level_start_atlas.json", true},
        {"spine/energy_screen/energy_screen_atlas.json", false},
        {"spine/upgrades_screen/upgrades_screen_atlas.json", false},
        {"spine/pause_screen/pause_screen_atlas.json", false},
        {"spine/credits_screen/credits_screen_atlas.json", false},
        {"spine/win_screen/win_screen_atlas.json", false},
        {"spine/barrel/barrel_atlas1.json", true},
        {"spine/camera/camera_atlas.json", true},
        {"spine/fence/fence_atlas.json", true},
        {"spine/washer/washer_atlas.json", true},
        {"spine/ice/ice_atlas.json", true},
        {"spine/schlagbaum/schlagbaum.json", true},
        {"spine/boxes/boxes_atlas.json", true},
        {"spine/coins/coins_atlas.json", true},
        {"spine/ftue/ftue_atlas.json", false},
        {"spine/brek/Brek_Colombia/brek_colombia.json", true},
        {"spine/brek/Brek_Finland/brek_finland.json", true},
        {"spine/brek/Brek_Sochi/brek_sochi.json", true},
        {"spine/brek/Rocket/rocket_atlas.json", true},
        {"spine/xray/Brek_Xray/brek_xray.json", true},
        {"spine/competitors/Vantrel/vantrel_atlas.json", false},
        {"spine/chasers/chasers_atlas.json", true},
        {"spine/bear/bear_atlas.json", true},
        {"billboards/billboards_atlas.json", true},
        {"spine/fans/fans_atlas.json", false},
        {"hud/hud_atlas.json", false},
        {"spine/medals/medals_atlas.json", false},
        {"achievements/achievements_atlas.json", false},
        {"powerups/powerups_atlas.json", false},
        {"spine/achievement_toast/achievement_toast_atlas.json", true},
    };
}

// "all" must stay in this table, since loadConfiguration looks it up with at(), which throws when
// the key is missing.
std::map<std::string, ClientConfiguration> clientConfigurations() {
    std::map<std::string, ClientConfiguration> c;
    c["desktop"].bundle_path = "../../resources/Bundle/";
    c["desktop"].documents_path = "./";
    c["development"].bundle_path = "../Bundle/";
    // The slash is added here, so the directory is given without one: "/data/docs" becomes
    // "/data/docs/".
    c["development"].documents_path =
        platformDocumentsDirectory ? *platformDocumentsDirectory + "/" : std::string("./");
    c["all"].resolution_suffix = std::map<std::string, std::string>{
        {"DEVICE_LARGE", "--large"}, {"DEVICE_MEDIUM", ""}, {"DEVICE_SMALL", "--small"}};
    return c;
}

// A present value replaces the target's whole value. The suffix map is not merged key by key, so a
// configuration with its own map has to list every device class.
void mergeInto(ClientConfiguration& target, const ClientConfiguration& source) {
    if (source.bundle_path) {
        target.bundle_path = source.bundle_path;
    }
    if (source.documents_path) {
        target.documents_path = source.documents_path;
    }
    if (source.resolution_suffix) {
        target.resolution_suffix = source.resolution_suffix;
    }
}

}  // namespace

// For "development" the suffix map comes from "all" and both paths from the named entry. Before
// loadConfigModule has run, at() throws and the client is already cleared.
void Config::loadConfiguration(const std::string& name) {
    client = ClientConfiguration{};
    mergeInto(client, configurations.at("all"));
    const auto it = configurations.find(name);
    if (it != configurations.end()) {
        mergeInto(client, it->second);
    }
}

void setPlatformDocumentsDirectory(std::optional<std::string> directory) {
    platformDocumentsDirectory = std::move(directory);
}

void loadConfigModule() {
    // Goes first because the table builders read these globals while they run; tables built
    // earlier would keep the old values.
    computeSceneGlobals();
    Config c;
    c.salt = SKI_SALT;
    c.audio = buildAudioConfig();
    c.fonts = {"fonts/Bebas_Neue_Cyrillic.ttf", "fonts/Bebas_Neue_Cyrillic.ttf"};
    c.atlases = atlasList();
    c.default_texture = "empty.png";
    c.configurations = clientConfigurations();
    c.game = buildGameConfig(c.size);
    // Moving hands over the vectors' storage, so the parallax layers, which are told apart by
    // identity, keep their addresses. Pointers taken into the previous tables' elements become
    // invalid.
    config = std::move(c);
    // Set last, so a first load that throws leaves the flag false.
    moduleLoaded = true;
}

bool configModuleLoaded() { return moduleLoaded; }
