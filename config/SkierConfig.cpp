/*
 * Builds the skier's data: movement, magnet, hats, menu zoom and the chasers behind the run.
 * TRACK_ZOOM is multiplied into the speed during the build, so changing it later does not affect a
 * configuration that already exists. Hats and chasers are referred to by name across several
 * tables, and those strings have to agree.
 */
#include "config/SkierConfig.h"

#include "config/DebugFlags.h"
#include "config/GameConstants.h"

namespace {

// Sets what the chaser types share: scale 1 and a single idle animation. The variation is always
// filled in, while the duration stays unset.
SkeletonObjectSettings chaser(std::string file, double priority, engine::Vec2 offset, ChaserVariation variation) {
    SkeletonObjectSettings s;
    s.offset = offset;
    s.spine.file = std::move(file);
    s.spine.scale = 1;
    s.spine.priority = priority;
    s.spine.animations = {{"idle", "animation"}};
    s.variation = variation;
    return s;
}

}  // namespace

SkierConfig buildSkierConfig() {
    SkierConfig s;
    s.spine = "spine/brek/brek.json";
    s.spine_ffwd = "spine/brek/brek_rocket.json";
    s.scale = 1;
    s.position = {SKIER_X, 600};
    s.life_regen = 0.05;
    s.ffwd_end_duration = 3;
    s.obstacle_activate_offset = 300;
    s.obstacle_ftue_offset = 450;

    // With TRACK_ZOOM at 1 this is 1200 units, or 12 metres, per second at speed factor 1.
    s.default_speed.multiplier = 1200 * TRACK_ZOOM;
    s.default_speed.acceleration_distance = 500;
    s.default_speed.ffwd_factor = FAST_FFWD ? 50 : 20;
    s.default_speed.ffwd_godmode_duration = 3;
    s.default_speed.hud_notification_factor_multiplier = 0.2;
    // Keys are the roles and values the skeleton's animation names. Normal running and
    // fast-forward share ski_running but keep separate roles, so either can be changed alone.
    s.default_speed.animations = {
        {"running", "ski_running"},       {"obstacle_hit", "stumble"},      {"death", "death"},
        {"death_idle", "death_idle"},     {"death_finish", "death_finish"}, {"running_ffwd", "ski_running"},
        {"running_ffwd_end", "disappear"}};

    // The window is 800 - 100 = 700 units deep; the far end has to stay above the near one.
    s.magnet.coin_activate_offset = 800;
    s.magnet.coin_activate_offset_l = 100;
    s.magnet.duration = 0.5;
    s.magnet.effect_duration = 10;
    // The y of 700 is 100 units above the skier's own 600, so coins fly to a point above his
    // origin.
    s.magnet.dst_location = {800, 700};

    // "default" and "hat4" are never picked, so they always stay hidden.
    s.hats.slots = {{"default", {"brek_hat"}},
                    {"hat1", {"brek_hat_1_a", "brek_hat_1_b", "brek_hat_1_c"}},
                    {"hat2", {"brek_hat2"}},
                    {"hat3", {"brek_hat3"}},
                    {"hat4", {"brek_hat4"}}};
    // Each name must be a key of `slots`. The first hat is made of three slots, which belong
    // together.
    s.hats.custom = {"hat1", "hat2", "hat3"};

    s.magnet_indicator.offset = {0, 0};
    s.magnet_indicator.spine.file = "spine/brek_magnet/magnet_brek.json";
    s.magnet_indicator.spine.priority = 0;
    s.magnet_indicator.spine.scale = 1;
    s.magnet_indicator.spine.animations = {{"appear", "appear"}, {"disappear", "disappear"}, {"idle", "levitation"}};

    s.menu_zoom = {1.2, 0.3};

    s.chasers.number = 3;
    // Names here must match keys of `chaser_types` below.
    s.chasers.always_present = {"bear_old"};
    s.chasers.hidden_offset = -1000;
    s.chasers.mistake_offset = 500;
    s.chasers.offset_elimination_rate = 700;
    s.chasers.initial_position = {1000, 600};
    s.chasers.mistake_offset_duration = 0.5;

    // Negative priorities draw behind the skier; the penguin runs in front of him.
    s.chaser_types["bear_old"] = chaser("spine/bear/bear.json", -900, {0, 0}, {50, 0.7, 0});
    // Each type has its own phase, so even the wolf and the yeti, with equal amplitude and
    // frequency, do not bob in step. At 1 radian per second this bear takes about 6.3 seconds for
    // a full cycle.
    s.chaser_types["bear_hat"] = chaser("spine/chasers/bear_hat.json", -800, {250, -300}, {100, 1, 0.2});
    s.chaser_types["penguin"] = chaser("spine/chasers/penguin.json", 100, {-1000, -450}, {120, 1.2, 0.3});
    s.chaser_types["wolf"] = chaser("spine/chasers/wolf.json", -750, {-600, -400}, {100, 1.4, 0.4});
    s.chaser_types["yeti"] = chaser("spine/chasers/yety.json", -1200, {-1700, -150}, {100, 1.4, 0.5});
    return s;
}
