/*
 * Pins the values and cross-references of the configuration tables: speeds, upgrades,
 * achievements, dialogs, tutorial, obstacles, sounds, HUD and menu. The tests read the global
 * config, which the fixture rebuilds before and after each of them with the debug flags off and a
 * 1024 by 768 screen. Some checks compare literal numbers, while others walk a whole table and
 * look its keys up in another, so a new row is covered without touching the test. A test that
 * changes a flag or the screen must call reload before looking, and then reads through config
 * again instead of through a reference taken earlier.
 */
#include <cmath>
#include <set>

#include "tests/config/ConfigFixture.h"

namespace {

using GameTablesTest = ConfigFixture;

TEST_F(GameTablesTest, SpeedSettings) {
    const auto& s = config.game.skier;
    EXPECT_EQ(s.default_speed.multiplier, 1200);
    EXPECT_EQ(s.default_speed.acceleration_distance, 500);
    EXPECT_EQ(s.default_speed.ffwd_factor, 20);
    EXPECT_EQ(s.default_speed.ffwd_godmode_duration, 3);
    EXPECT_EQ(s.default_speed.hud_notification_factor_multiplier, 0.2);
    EXPECT_EQ(s.ffwd_end_duration, 3);
    EXPECT_EQ(s.default_speed.animations.at("obstacle_hit"), "stumble");
    EXPECT_EQ(s.default_speed.animations.at("running_ffwd_end"), "disappear");
    // The reload carries the flag into the tables, raising the factor from 20 to 50. The value is
    // then read through config, since s was bound to the tables as they stood before.
    FAST_FFWD = true;
    reload();
    EXPECT_EQ(config.game.skier.default_speed.ffwd_factor, 50);
}

TEST_F(GameTablesTest, SkierChasersAndHats) {
    const auto& s = config.game.skier;
    EXPECT_EQ(s.position, (engine::Vec2{800, 600}));
    EXPECT_EQ(s.obstacle_activate_offset, 300);
    EXPECT_EQ(s.obstacle_ftue_offset, 450);
    EXPECT_EQ(s.magnet.effect_duration, 10);
    EXPECT_EQ(s.magnet.dst_location.y, 700);
    EXPECT_EQ(s.hats.slots.at("hat1"), (std::vector<std::string>{"brek_hat_1_a", "brek_hat_1_b", "brek_hat_1_c"}));
    EXPECT_EQ(s.hats.custom, (std::vector<std::string>{"hat1", "hat2", "hat3"}));
    EXPECT_EQ(s.magnet_indicator.spine.animations.at("idle"), "levitation");
    EXPECT_EQ(s.chasers.always_present, (std::vector<std::string>{"bear_old"}));
    // Stops the test here on a wrong count, before single chasers are looked up by name.
    ASSERT_EQ(s.chaser_types.size(), 5u);
    const auto& yeti = s.chaser_types.at("yeti");
    EXPECT_EQ(yeti.spine.file, "spine/chasers/yety.json");
    EXPECT_EQ(yeti.spine.priority, -1200);
    EXPECT_EQ(yeti.offset, (engine::Vec2{-1700, -150}));
    EXPECT_EQ(yeti.variation->phase, 0.5);
    EXPECT_GT(s.chaser_types.at("penguin").spine.priority, 0) << "the penguin runs in front of the skier";
}

TEST_F(GameTablesTest, UpgradeChainsAndPrices) {
    const auto& rows = config.game.upgrades;
    ASSERT_EQ(rows.size(), 19u);
    // Holds pointers into rows, which stay good because nothing reloads the configuration during
    // this test. Two rows with the same handle would collapse into one entry, the later row
    // winning.
    std::map<std::string, const Upgrade*> byHandle;
    for (const auto& u : rows) byHandle[u.handle] = &u;
    std::map<std::string, int> chainPrice;
    for (const auto& u : rows) {
        // Every row's predecessor exists and comes earlier.
        if (u.requires_) {
            ASSERT_TRUE(byHandle.count(*u.requires_)) << u.handle;
            // Subtracting the address of the first row turns each pointer into a row index, so
            // this says the predecessor's index is smaller. For fast_start_3 the row fast_start_2
            // has to stand above it.
            EXPECT_LT(byHandle.at(*u.requires_) - &rows[0], &u - &rows[0]);
        }
        // A row whose handle contains "_final" closes a chain and has nothing to sell, so it must
        // have no price, and every other row must have one.
        const bool final = u.handle.find("_final") != std::string::npos;
        EXPECT_EQ(u.price.has_value(), !final) << u.handle;
        if (u.powerup) {
            // The handle is put together from the powerup's name and its level: fast_start with
            // level 3 gives "fast_start_3". A row that names a powerup must also carry a level and
            // a price, as both are read here without a fallback.
            EXPECT_EQ(u.handle, *u.powerup + "_" + std::to_string(*u.powrup_level));
            chainPrice[*u.powerup] += *u.price;
        }
    }
    // Comparing the whole map checks the three sums and also that no fourth powerup has crept into
    // the upgrade rows.
    EXPECT_EQ(chainPrice, (std::map<std::string, int>{{"fast_start", 2900}, {"magnet", 2900}, {"coins", 2900}}));
    EXPECT_EQ(byHandle.at("fast_start_3")->subtitle, "750m \u00bb 1000m");
    EXPECT_EQ(byHandle.at("fast_start_3")->requires_, "fast_start_2");
    EXPECT_EQ(byHandle.at("fast_start_3")->dots, 2);
    EXPECT_FALSE(byHandle.at("magnet_2")->requires_);
    EXPECT_EQ(byHandle.at("magnet_final")->subtitle, "70%");
    EXPECT_EQ(byHandle.at("magnet_final")->dots, 5);
    EXPECT_FALSE(byHandle.at("magnet_final")->powerup);
    EXPECT_EQ(byHandle.at("life_restore")->price, 600);
    EXPECT_EQ(byHandle.at("extra_life")->price, 2000);
    EXPECT_EQ(byHandle.at("extra_life_final")->requires_, "extra_life");
    EXPECT_EQ(byHandle.at("extra_life")->icon, "powerups/pu_extra_life.png");
    EXPECT_EQ(byHandle.at("life_restore")->icon, "powerups/pu_extra_life_restore.png");
    // Rows without a predecessor are open from the start. They are collected in table order, so
    // moving one of them in the table fails the comparison just as adding or dropping one does.
    std::vector<std::string> offeredToNewPlayer;
    for (const auto& u : rows) {
        if (!u.requires_) offeredToNewPlayer.push_back(u.handle);
    }
    EXPECT_EQ(offeredToNewPlayer,
              (std::vector<std::string>{"fast_start_2", "magnet_2", "coins_2", "life_restore", "extra_life"}));
}

TEST_F(GameTablesTest, PowerupLevels) {
    const auto& p = config.game.powerups;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].handle, "fast_start");
    EXPECT_EQ(p[1].price, 100);
    EXPECT_EQ(p[2].icon, "powerups/pu_coins.png");
    for (const auto& powerup : p) EXPECT_EQ(powerup.levels.size(), 5u);
    EXPECT_EQ(p[0].levels[0].value, 500);
    EXPECT_EQ(p[0].levels[4].titles[1], "1500m");
    // The stored value and the text shown to the player are separate entries: 1.8 goes with the
    // title "70%". Changing one does not change the other, so both are pinned.
    EXPECT_EQ(p[1].levels[4].value, 1.8);
    EXPECT_EQ(p[1].levels[4].titles[0], "70%");
    EXPECT_EQ(p[2].levels[2].value, 1.4);
    // With the flag on, the first fast_start level grows from 500 to 3500. The reference p is left
    // alone after the reload.
    FAR_TRAVEL = true;
    reload();
    EXPECT_EQ(config.game.powerups[0].levels[0].value, 3500);
}

TEST_F(GameTablesTest, DistanceAchievementsAreInPixels) {
    const auto& a = config.game.achievements;
    // Scale of the current screen, taken before the screen changes below. It keeps the old value,
    // so the last check can compare the new requirement with the old one.
    const double m = SCENE_HEIGHT / 1536;
    EXPECT_DOUBLE_EQ(a.at("colombia").requirement, 120000 * m);
    EXPECT_DOUBLE_EQ(a.at("gold").requirement, 480000 * m);
    // This requirement does not go through the screen scale, unlike those of colombia and gold
    // just above.
    EXPECT_EQ(a.at("5km").requirement, 5000) << "metres stay metres";
    EXPECT_EQ(a.at("obstacled_99").requirement, 99);
    EXPECT_EQ(a.at("obstacled_99").key, "disabled_obstacle");
    EXPECT_EQ(a.at("gold").description, "Gold medal");
    EXPECT_EQ(a.at("colombia").name2, "[Caramba Amigo!]");
    setScreenSize(2048, 1536);
    reload();
    EXPECT_DOUBLE_EQ(config.game.achievements.at("colombia").requirement, 120000 * SCENE_HEIGHT / 1536);
    // The line above would also hold if the larger screen left SCENE_HEIGHT unchanged. This one
    // proves that the requirement really grew with the screen.
    EXPECT_GT(config.game.achievements.at("colombia").requirement, 120000 * m);
}

TEST_F(GameTablesTest, EveryCounterHasAnAchievement) {
    // Gathers the counter names the achievements listen to. Several rows may share a counter, and
    // the set keeps it once.
    std::set<std::string> watched;
    for (const auto& [id, row] : config.game.achievements) {
        watched.insert(row.key);
        EXPECT_TRUE(row.proportional) << id;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(row.icon.rfind("achievements/", 0), 0u) << id;
        EXPECT_GT(row.requirement, 0) << id;
    }
    for (const char* counter :
         {"distance", "distance_total_m", "deaths", "start", "powerup_fast_start", "powerup_magnet", "powerup_coins",
          "disabled_obstacle", "disabled_coin", "suck_coin", "disabled_magnet", "disabled_health"}) {
        EXPECT_TRUE(watched.count(counter)) << counter;
    }
    for (const auto& key : watched) {
        // Apart from the four keys excluded here, a key beginning with "disabled_" must end in the
        // name of an object kind. The prefix is nine characters long, so substr(9) leaves that
        // name. A misspelled kind would otherwise give an achievement that watches a counter for
        // an object that does not exist.
        if (key.rfind("disabled_", 0) == 0 && key != "disabled_obstacle" && key != "disabled_coin" &&
            key != "disabled_magnet" && key != "disabled_health") {
            EXPECT_TRUE(config.game.objects.count(key.substr(9))) << key << " names no object kind";
        }
    }
}

TEST_F(GameTablesTest, DialogSlotNamesAsTheArtNamesThem) {
    const auto& d = config.game.dialogs;
    EXPECT_EQ(d.global.zoom_factor, 1.2);
    // Slot names are compared letter by letter, odd spellings included: "batton_home" here, and
    // the space inside "powerup _icon_1" below. Tidying a name in the tables alone fails this
    // test.
    EXPECT_EQ(d.pause_screen.highlighting[0].tappable, (std::vector<std::string>{"batton_home"}));
    EXPECT_EQ(d.pause_screen.highlighting[0].zoom,
              (std::vector<std::string>{"batton_home", "batton_home_ad", "icon_home"}));
    EXPECT_EQ(d.start_screen.highlighting[3].tappable, (std::vector<std::string>{"button_plus_1", "powerup _icon_1"}));
    EXPECT_EQ(d.start_screen.highlighting[5].zoom, (std::vector<std::string>{"button_plus_3", "icon-plus_3"}));
    EXPECT_EQ(d.upgrades_screen.highlighting[0].zoom,
              (std::vector<std::string>{"button_home", "button_home_ad", "icon_close"}));
    EXPECT_EQ(d.win_screen.highlighting[1].zoom, (std::vector<std::string>{"button_home", "icon_home"}));
    EXPECT_EQ(d.pause_screen.strings.at("CONTINUE_2"), "PLEASE HIT CONTINUE TO\u2026");
    EXPECT_EQ(d.energy_screen.offset, (engine::Vec2{0, 840}));
    EXPECT_TRUE(d.upgrades_screen.overlap);
    EXPECT_EQ(d.upgrades_screen.priority, 100);
    EXPECT_EQ(d.upgrade_line.height, 233);
    EXPECT_EQ(d.content_screen.animations.at("assemble3"), "page_2_down");
    EXPECT_FALSE(d.content_screen.animations.count("disappear")) << "the story closes at once";
    EXPECT_EQ(d.charity_screen.animations.at("disappear"), "disappear");
    EXPECT_FALSE(d.credits_screen.sounds.open);
    EXPECT_EQ(config.game.ftue.classes.at("fence").appear, "construcnion");
    EXPECT_EQ(config.game.ftue.classes.at("schlagbaum").disappear, "shlagbaum_dis");
}

// The one list of screens that the asset list, the loading, the generator and the preview walk.
TEST_F(GameTablesTest, EveryScreenIsListedOnceAndFoundByItsSkeleton) {
    const auto& d = config.game.dialogs;
    // An insert reports false when the skeleton is already in the set, which is how a screen
    // listed twice shows up.
    std::set<std::string> spines;
    for (const DialogSettings* s : d.screens()) {
        EXPECT_TRUE(spines.insert(s->spine).second) << s->spine << " listed twice";
        // Compares addresses, so the lookup must return the very object in the list and not an
        // equal one. Two screens sharing a skeleton could not both pass.
        EXPECT_EQ(d.screenOf(s->spine), s) << s->spine;
    }
    // Keeps the loop above from passing on an empty or shortened list.
    EXPECT_TRUE(spines.count(d.start_screen.spine) && spines.count(d.credits_screen.spine));
    // A skeleton that belongs to no screen gives a null pointer, which callers have to expect.
    EXPECT_EQ(d.screenOf("spine/menu/buttons.json"), nullptr);
}

TEST_F(GameTablesTest, TutorialClassesMatchTheObstacles) {
    const auto& f = config.game.ftue;
    EXPECT_EQ(f.notap_delay, 0.7);
    EXPECT_EQ(f.classes.at("brek").next, "bear");
    EXPECT_TRUE(f.classes.at("bear").tap_dismisses);
    EXPECT_EQ(f.classes.at("brek").tint_appear, "solid_appear");
    EXPECT_EQ(f.classes.at("camera").offset_x, -1000);
    // The key is the gesture's name and the value is the animation's own name, spelled
    // "tap_duble". The loop below looks up keys, so this odd value does not matter there.
    EXPECT_EQ(f.skeletons.finger.spine.animations.at("double_tap"), "tap_duble");
    // Every obstacle's class exists and its gesture has an arrow and a finger animation.
    for (const auto& [name, kind] : config.game.objects) {
        if (kind.class_ != "TapObstacle" && kind.class_ != "SwipeObstacle") continue;
        // Ends the test at the first obstacle without a class, because the next line dereferences
        // it. The same holds for the gesture check two lines further on.
        ASSERT_TRUE(kind.ftue_class) << name;
        const FtueClass& cls = f.classes.at(*kind.ftue_class);
        ASSERT_TRUE(cls.finger) << name;
        // One gesture name serves as key in two tables, the arrow hints and the finger's
        // animations. A new gesture needs an entry in both.
        EXPECT_TRUE(f.hints.count(*cls.finger)) << name;
        EXPECT_TRUE(f.skeletons.finger.spine.animations.count(*cls.finger)) << name;
        EXPECT_TRUE(kind.name) << name;
    }
}

TEST_F(GameTablesTest, ObstacleKindsFollowTheirGestures) {
    const auto& o = config.game.objects;
    EXPECT_EQ(o.at("barrel1").direction, (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(o.at("barrel1").sounds.disable_bad, (SoundChoice{"boxHit2", "boxHit1", "shlagb1", "shlagb2"}));
    EXPECT_EQ(o.at("camera").offset, (engine::Vec2{1250, 1200}));
    EXPECT_EQ(o.at("washer").direction, (std::vector<std::string>{"down"}));
    // Tap obstacles have the numbered animations their tap counts play.
    for (const char* name : {"ice1", "ice2", "ice3", "boxes1", "boxes2", "boxes3"}) {
        const ObjectKind& k = o.at(name);
        // An obstacle that states no tap count is treated as needing one tap.
        const int taps = k.taps.value_or(1);
        const auto& anims = k.spine->animations;
        EXPECT_TRUE(anims.count("idle")) << name;
        // Numbering starts at 1 and includes the last tap. For boxes2, with two taps, idle1, idle2
        // and the matching disable_good and disable_bad animations must all exist, besides the
        // plain idle.
        for (int n = 1; n <= taps; ++n) {
            EXPECT_TRUE(anims.count("idle" + std::to_string(n))) << name << n;
            EXPECT_TRUE(anims.count("disable_good" + std::to_string(n))) << name << n;
            EXPECT_TRUE(anims.count("disable_bad" + std::to_string(n))) << name << n;
        }
    }
    EXPECT_EQ(o.at("ice2").taps, 1);
    EXPECT_EQ(o.at("boxes2").taps, 2);
    for (const char* name : {"coin_silver", "coin_gold", "coin_silver_small", "coin_gold_small"}) {
        EXPECT_EQ(o.at(name).class_, "TapCoin");
        // A coin with no value counts as 0 here, so a forgotten value fails in the same way as a
        // zero one.
        EXPECT_GT(o.at(name).value.value_or(0), 0) << name;
        EXPECT_TRUE(o.at(name).spine->animations.count("disable_magnet")) << name;
    }
    EXPECT_EQ(o.at("magnet").class_, "Magnet");
    EXPECT_EQ(o.at("health").class_, "Health");
    // Every sound an object names is in the sound table.
    for (const auto& [name, kind] : o) {
        for (const auto* choice : {&kind.sounds.disable_good, &kind.sounds.disable_bad, &kind.sounds.disable_partial,
                                   &kind.sounds.collect}) {
            // An object may leave out any of these sounds; only the choices it does make are
            // looked up.
            if (!*choice) continue;
            for (const auto& key : **choice) EXPECT_TRUE(config.audio.sounds.count(key)) << name << ": " << key;
        }
    }
}

TEST_F(GameTablesTest, SoundAndMusicTables) {
    const auto& a = config.audio;
    EXPECT_TRUE(a.sounds_on);
    EXPECT_TRUE(a.music_on);
    EXPECT_EQ(a.sounds.size(), 49u);
    // Each row ties a sound's key to its file and volume. Two keys may share one file at different
    // volumes: mm_animation plays the slide sound at 0.2 and button_press at 0.1, so volume
    // belongs to the key.
    const struct {
        const char* key;
        const char* file;
        double volume;
    } cases[] = {
        {"obstacleBad", "sounds/click_02.ogg", 0.5},
        {"not_enough_coins", "sounds/not_enough_coins.ogg", 0.5},
        {"mm_animation", "sounds/main_menu_buttons_slide.ogg", 0.2},
        {"button_press", "sounds/main_menu_buttons_slide.ogg", 0.1},
        {"coin2", "sounds/coin_02.ogg", 0.8},
        {"coin3", "sounds/coin_03.ogg", 0.5},
        {"hooray", "sounds/speech_hooray.ogg", 0.5},
        {"washer3", "sounds/stiralka_break_02.ogg", 0.5},
        {"fast_start2", "sounds/whoosh.ogg", 0.5},
        {"coin", "sounds/life_01.ogg", 0.3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.sounds.at(c.key).filename, c.file) << c.key;
        // The comparison is exact, so the table must hold the plain decimal and not a product that
        // could differ in the last bit.
        EXPECT_EQ(a.sounds.at(c.key).volume, c.volume) << c.key;
    }
    EXPECT_EQ(a.music.at("gameplay1").filename, "music/gameplay_olympian.ogg");
    for (const auto& [key, music] : a.music) EXPECT_EQ(music.volume, 0.2) << key;
}

TEST_F(GameTablesTest, HudElementsInCreationOrder) {
    const auto& h = config.game.hud;
    // The elements are kept in order, and that order is part of the contract: first and last are
    // checked by position, the others by key.
    ASSERT_EQ(h.elements.size(), 16u);
    EXPECT_EQ(h.elements.front().key, "pause_icon");
    EXPECT_EQ(h.elements.back().key, "bar_left");
    EXPECT_EQ(h.element("life_heart_4")->offset, (engine::Vec2{456, -117.6}));
    EXPECT_EQ(h.element("life_heart_4")->pivot, (engine::Vec2{-36, 0}));
    EXPECT_EQ(h.element("life_outline_3")->offset, (engine::Vec2{420, -115.2}));
    // Absolute offsets follow the screen: on the fixture's 1024 by 768 screen best_box gets the
    // full width and height, and pause_icon the full height at x 0.
    EXPECT_EQ(h.element("best_box")->offsetAbs, (engine::Vec2{1024, 768}));
    EXPECT_EQ(h.element("pause_icon")->offsetAbs, (engine::Vec2{0, 768}));
    EXPECT_FALSE(h.element("distance_box")->color);
    // Ties the shadow to its box instead of to a fixed number, so the two have to be moved
    // together.
    EXPECT_EQ(h.element("best_box_shadow")->offset.y, h.element("best_box")->offset.y - 9.6);
    EXPECT_EQ(h.element("nothing"), nullptr);
    EXPECT_EQ(h.medal_shots.at("gold").duration, 2.67);
    EXPECT_EQ(h.medals.at("bronze").spine.file, "spine/medals/medals_bronze.json");
    EXPECT_EQ(h.achievement_toast.duration, 5.3);
}

TEST_F(GameTablesTest, MenuSlogansAndButtons) {
    const auto& m = config.game.menu;
    EXPECT_EQ(m.music_delay, 0.4);
    EXPECT_EQ(m.highlighting.size(), 6u);
    EXPECT_EQ(m.buttons.positionAddAbs, (engine::Vec2{1024, 0}));
    ASSERT_EQ(m.random_phrases.size(), 32u);
    std::map<std::array<std::string, 2>, int> seen;
    for (const auto& pair : m.random_phrases) {
        for (const auto& line : pair) {
            EXPECT_FALSE(line.empty());
            // The length is counted in bytes, so a character outside ASCII uses up more than one
            // of the twenty.
            EXPECT_LE(line.size(), 20u) << line;
        }
        // The key is the ordered pair, so two slogans with the same lines in swapped order count
        // as different.
        ++seen[pair];
    }
    int twice = 0;
    // Adds one for each slogan that occurs exactly twice. With 32 entries, 31 distinct slogans and
    // one of them doubled, 30 single ones plus 2 make up the 32. Adding or removing a slogan
    // therefore means adjusting these numbers together.
    for (const auto& [pair, count] : seen) twice += count == 2;
    EXPECT_EQ(seen.size(), 31u);
    EXPECT_EQ(twice, 1);
    EXPECT_FALSE(config.game.url.fb.empty());
    EXPECT_FALSE(config.game.url.tw.empty());
}

}  // namespace
