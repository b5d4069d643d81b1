/*
 * Defines the obstacles, coins and pickups of the gameplay layer, keyed by the names its spawn
 * rows use. All are skeletons built by skeletonKind, and the helpers on top of it add what each
 * family needs: swipe directions, tap counts or coin values. Animations are tables from a role to
 * the names inside the skeleton file. Renaming a key here means changing the spawn rows as well.
 */
#include "config/GameConstants.h"
#include "config/levels/LevelModule.h"

namespace levels {

namespace {

using Animations = std::map<std::string, std::vector<std::string>>;

// Sets the fields common to all track skeletons. The size stays unset, as it is meant for image
// objects.
ObjectKind skeletonKind(std::string objectClass, std::string offsetClass, engine::Vec2 offset, std::string file,
                        Animations animations, double scale = 1) {
    ObjectKind kind;
    kind.class_ = std::move(objectClass);
    kind.offset_class = std::move(offsetClass);
    kind.offset = offset;
    // Each scale is multiplied by TRACK_OBJ_ZOOM, so one constant resizes all these objects. The
    // offset is not scaled, so it has to be adjusted by hand when a scale changes.
    kind.spine = ObjectSpine{std::move(file), scale * TRACK_OBJ_ZOOM, std::nullopt, std::move(animations)};
    return kind;
}

// All swipe obstacles share the three roles, so their skeletons must name their animations "stay",
// "good" and "bad". The caller gives the accepted directions; a kind without any would accept all
// four.
ObjectKind swipeObstacle(std::string ftueClass, std::string name, std::vector<std::string> direction,
                         engine::Vec2 offset, std::string file, SoundChoice good, SoundChoice bad, double scale = 1) {
    ObjectKind kind = skeletonKind("SwipeObstacle", "standing", offset, std::move(file),
                                   {{"idle", {"stay"}}, {"disable_good", {"good"}}, {"disable_bad", {"bad"}}}, scale);
    kind.ftue_class = std::move(ftueClass);
    kind.name = std::move(name);
    kind.direction = std::move(direction);
    // The same swipe length for every swipe obstacle.
    kind.distance = 50;
    kind.sounds.disable_good = std::move(good);
    kind.sounds.disable_bad = std::move(bad);
    return kind;
}

// One tap shatters a cube.
ObjectKind iceCube(int number) {
    // The digit after a role is the number of taps still needed, so with one tap only "idle1",
    // "disable_good1" and "disable_bad1" appear beside the plain "idle".
    ObjectKind kind =
        skeletonKind("TapObstacle", "standing", {0, 110}, "spine/ice/ice" + std::to_string(number) + ".json",
                     {{"idle", {"stay"}}, {"idle1", {"stay"}}, {"disable_good1", {"good"}}, {"disable_bad1", {"bad"}}});
    kind.ftue_class = "ice";
    // The three cubes share this name, so the result screen has one name for them all.
    kind.name = "ICE CUBES";
    kind.taps = 1;
    kind.sounds.disable_good = SoundChoice{"ice1", "ice2", "ice3", "ice4"};
    kind.sounds.disable_bad = SoundChoice{"ice2", "ice4"};
    return kind;
}

// Boxes take two taps: the first cracks them, the second bursts them.
ObjectKind boxes(int number) {
    // The digits count down: with two taps left the box plays "stay", the first tap plays "crack",
    // and with one left it shows "stay_cracked" until "good" bursts it. Raising taps would need
    // roles for the higher digits too.
    ObjectKind kind =
        skeletonKind("TapObstacle", "standing", {0, 150}, "spine/boxes/boxes" + std::to_string(number) + ".json",
                     {{"idle", {"stay"}},
                      {"idle2", {"stay"}},
                      {"idle1", {"stay_cracked"}},
                      {"disable_good2", {"crack"}},
                      {"disable_good1", {"good"}},
                      {"disable_bad2", {"bad"}},
                      {"disable_bad1", {"bad_cracked"}}});
    kind.ftue_class = "box";
    kind.name = "BOXES";
    kind.taps = 2;
    kind.sounds.disable_good = SoundChoice{"boxHit1", "boxHit2"};
    // Only the boxes set this sound, as they are the only kind here that takes more than one tap.
    kind.sounds.disable_partial = SoundChoice{"boxHit2"};
    kind.sounds.disable_bad = SoundChoice{"boxHit1"};
    return kind;
}

// Coins need a slot "coin" that the magnet flight fades.
ObjectKind coin(const std::string& kind, int value, std::string offsetClass, engine::Vec2 offset) {
    ObjectKind c =
        skeletonKind("TapCoin", std::move(offsetClass), offset, "spine/coins/" + kind + ".json",
                     {{"idle", {"rotate"}}, {"disable", {"collect"}}, {"disable_magnet", {"collect_magnet"}}});
    c.value = value;
    return c;
}

}  // namespace

std::map<std::string, ObjectKind> objects() {
    std::map<std::string, ObjectKind> o;
    // Sounds are picked at random, so the order within a list does not matter. Both barrels share
    // a display name and a ftue_class and differ in skeleton and sounds.
    o["barrel1"] =
        swipeObstacle("barrel", "BARRELS", {"left", "right"}, {100, 170}, "spine/barrel/barrel_a.json",
                      {"boxHit1", "boxHit2", "shlagb1", "shlagb2"}, {"boxHit2", "boxHit1", "shlagb1", "shlagb2"});
    o["barrel2"] = swipeObstacle("barrel", "BARRELS", {"left", "right"}, {100, 170}, "spine/barrel/barrel_b.json",
                                 {"boxHit1"}, {"boxHit2"});
    o["schlagbaum"] = swipeObstacle("schlagbaum", "BARRIERS", {"up"}, {0, 100}, "spine/schlagbaum/skeleton.json",
                                    {"woosh1", "woosh2", "woosh3"}, {"shlagb2", "shlagb1"});
    o["fence"] = swipeObstacle("fence", "FENCES", {"down"}, {0, 20}, "spine/fence/construction_fence.json",
                               {"fence1", "fence2"}, {"fence1", "fence2"});
    // The picture is drawn far from the anchor, 1250 along and 1200 up, at half the usual scale.
    o["camera"] = swipeObstacle("camera", "CAMERAS", {"up"}, {1250, 1200}, "spine/camera/camera.json",
                                {"camera1", "camera2"}, {"camera1", "camera2"}, 0.5);
    o["washer"] = swipeObstacle("washer", "WASHING MACHINES", {"down"}, {0, 140}, "spine/washer/washer.json",
                                {"washer1", "washer2", "washer3"}, {"washer2", "washer3"});

    for (int i = 1; i <= 3; ++i) {
        o["ice" + std::to_string(i)] = iceCube(i);
        o["boxes" + std::to_string(i)] = boxes(i);
    }

    // The gameplay layer fixes "standing" at y 300, so the large coins are drawn at 560. The small
    // ones take a random height from 800 to 1200 and are worth less.
    o["coin_silver"] = coin("coin_silver", 2, "standing", {0, 260});
    o["coin_gold"] = coin("coin_gold", 5, "standing", {0, 260});
    o["coin_silver_small"] = coin("coin_silver_small", 1, "hanging", {0, 0});
    o["coin_gold_small"] = coin("coin_gold_small", 3, "hanging", {0, 0});

    o["magnet"] = skeletonKind("Magnet", "hanging", {0, 0}, "spine/coins/magnet.json",
                               {{"idle", {"levitation"}}, {"disable", {"collect"}}});
    // Built as a local first so that its pickup sound can be set before it is stored.
    ObjectKind health = skeletonKind("Health", "hanging", {0, 0}, "spine/coins/health.json",
                                     {{"idle", {"pulse"}}, {"disable", {"collect"}}});
    health.sounds.collect = SoundChoice{"coin"};
    o["health"] = health;
    return o;
}

}  // namespace levels
