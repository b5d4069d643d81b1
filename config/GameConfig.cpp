/*
 * Assembles the game's own settings: the chain of environments, the level tables, competitors,
 * coach, loading picture and the results of the other builders. buildGameConfig gathers them into
 * one value, which loadConfigModule moves into the global root. The screen globals must be
 * computed before it runs. env() and object() then look entries up by name in the finished tables.
 */
#include "config/GameConfig.h"

#include "config/GameConstants.h"
#include "config/Screen.h"
#include "config/levels/LevelModule.h"

double TRACK_ZOOM = 1;
// The object tables read this while they are built, so a later change reaches them when
// loadConfigModule runs again.
double TRACK_OBJ_ZOOM = 1;

namespace {

// Leaves loffset and the two fades at their defaults; the airport entry sets those itself.
EnvEntry chainEntry(bool airport, bool competitors, std::string next, std::string skin, double length) {
    EnvEntry e;
    e.airport = airport;
    e.competitors = competitors;
    e.next = std::move(next);
    e.skier = std::move(skin);
    e.length = length;
    return e;
}

// Each next names another key of this map, so an entry cannot be renamed or removed alone. The
// airport flag is set on the last environment before the skier's skin changes: mountains,
// colombia-meadow and the gold race. Competitors appear in the three sochi-track entries.
std::map<std::string, EnvEntry> environmentChain() {
    std::map<std::string, EnvEntry> envs;
    envs["finland"] = chainEntry(false, false, "mountains", "finland", FINLAND_LEN);
    envs["mountains"] = chainEntry(true, false, "colombia-forest", "finland", MOUNTAINS_LEN);
    envs["colombia-forest"] = chainEntry(false, false, "colombia-meadow", "colombia", COLOMBIAFOREST_LEN);
    envs["colombia-meadow"] = chainEntry(true, false, "sochi-meadow", "colombia", COLOMBIAMEADOW_LEN);
    envs["sochi-meadow"] = chainEntry(false, false, "sochi-track", "sochi", SOCHIMEADOW_LEN);
    envs["sochi-track"] = chainEntry(false, true, "sochi-track#silver", "sochi", SOCHITRACK_LEN);
    envs["sochi-track#silver"] = chainEntry(false, true, "sochi-track#gold", "sochi", SOCHITRACK_SILVER_LEN);
    // After the gold race the chain starts again: the track never ends.
    envs["sochi-track#gold"] = chainEntry(true, true, "finland", "sochi", SOCHITRACK_GOLD_LEN);

    // Not part of the chain: the measures of the airport interlude.
    EnvEntry airport;
    airport.length = AIRPORT_LEN;
    airport.loffset = AIRPORT_LOFFSET;
    airport.fadeOut = 2500;
    airport.fadeIn = 6500;
    // Points to itself, so following next from here never leads back into the chain.
    airport.next = "airport";
    envs["airport"] = airport;
    return envs;
}

}  // namespace

// Gives nullptr for an unknown name. The pointer leads into this object's map, so it must not be
// kept across loadConfigModule, which replaces the tables.
const EnvEntry* GameConfig::env(const std::string& name) const {
    const auto it = envs.find(name);
    return it == envs.end() ? nullptr : &it->second;
}

// The same rules as env(): nullptr when absent, and valid while the table lives.
const ObjectKind* GameConfig::object(const std::string& name) const {
    const auto it = objects.find(name);
    return it == objects.end() ? nullptr : &it->second;
}

GameConfig buildGameConfig(const SizeConfig& size) {
    GameConfig g;
    g.env_fade_duration = 2;
    // Must be a key of the chain, since env() finds nothing for other names.
    g.first_env = "finland";
    g.object_slide_distance = 1000;
    g.object_slide_duration = 0.5;
    g.metrics = {300, 3000, 0, 3000, 100};
    g.envs = environmentChain();
    LevelModule levelData = levels::assemble(levels::shippedModules());
    // Moved, not copied, so levelData no longer holds usable tables after these two lines.
    g.parallaxes = std::move(levelData.parallaxes);
    g.objects = std::move(levelData.objects);

    CompetitorSettings vantrel;
    vantrel.appear_x = -500;
    vantrel.disappear_x = 3000;
    vantrel.min_speed = 1.1;
    vantrel.max_speed = 1.3;
    vantrel.offset_v = {-200, 200};
    vantrel.offset_v_reserved = 50;
    vantrel.spine = "spine/competitors/vantrel.json";
    vantrel.scale = 1;
    vantrel.position = {0, 600};
    vantrel.animations = {{"running", "ski_running"}};
    g.competitors = {vantrel};

    g.coach.appear_duration = 0.5;
    g.coach.disappear_duration = 0.5;
    g.coach.hidden_x = -300;
    g.coach.spine = "spine/energy_screen/coach.json";
    g.coach.scale = 2.5;
    g.coach.position = {1300, 850};
    g.coach.animations = {{"idle", "animation"}};

    // 2726.4 x 2044.8 units is exactly 1024 x 768 pixels on a 1024-pixel-wide screen.
    g.loading = {"loading/loading_0.jpg",
                 "loading/loading_1.jpg",
                 {2726.4, 2044.8},
                 {0, 0},
                 {SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2}};
    g.balance.default_balance = 500;
    g.bar.max_failures = 2;
    g.bar.prices = {200, 1000};

    g.skier = buildSkierConfig();
    g.ftue = buildFtueConfig();
    g.menu = buildMenuConfig();
    g.url = buildUrlConfig();
    g.dialogs = buildDialogsConfig();
    g.hud = buildHudConfig();
    g.powerups = buildPowerupsConfig();
    g.upgrades = buildUpgradesConfig();
    // The one builder here that takes the size settings, which is why they are passed into this
    // function.
    g.achievements = buildAchievementsConfig(size);
    return g;
}
