/*
 * Checks the list of files the loaded configuration needs: pictures, atlases, skeletons, sounds,
 * music and fonts. Tests take the entries from requiredAssets, look them up by kind and path
 * through find or entry, and compare sizes, atlases and the skins, slots, texts and animations
 * asked of skeletons. The last tests follow the same list as text, first from printAssetList and
 * then from the built program when its path is known. The fixture reloads the desktop
 * configuration first, since the list is drawn from it.
 */
#include <cstdio>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "config/AssetQuery.h"
#include "tests/config/ConfigFixture.h"

namespace {

using AssetQueryTest = ConfigFixture;

// Returns a pointer into entries, so it holds only while that vector lives unchanged; null when no
// entry matches both kind and path.
const AssetEntry* find(const std::vector<AssetEntry>& entries, const std::string& kind, const std::string& path) {
    for (const auto& e : entries) {
        if (e.kind == kind && e.path == path) return &e;
    }
    return nullptr;
}

// The entry, or an empty one after failing the test: a missing entry fails its checks
// instead of crashing the test program.
const AssetEntry& entry(const std::vector<AssetEntry>& entries, const std::string& kind, const std::string& path) {
    if (const AssetEntry* e = find(entries, kind, path)) return *e;
    // A non-fatal failure is used because the fatal assertions return without a value and so do
    // not compile in a function that returns one.
    ADD_FAILURE() << "no " << kind << " entry for " << path;
    // Static, so the reference handed back stays valid after the call.
    static const AssetEntry none;
    return none;
}

bool has(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

TEST_F(AssetQueryTest, ImagesBelongToTheirAtlases) {
    // An absent atlas is an expected answer too: the comparison fails if such a picture is given
    // one. spine/content_screen/page.png shows that lying in a spine folder is not enough to have
    // an atlas.
    const struct {
        const char* image;
        std::optional<std::string> atlas;
    } cases[] = {
        {"finland_08_track.png", "env1.json"},
        {"finland_00_background.png", "backs.json"},
        {"mountains_03_mountains_05.png", "env2.json"},
        {"colombia-forest_16_track.png", "env3.json"},
        {"sochi_t17_decor.png", "env4.json"},
        {"pedestal.png", "env4.json"},
        {"airport_00_background_01.png", std::nullopt},
        {"empty.png", std::nullopt},
        {"hud/pause_btn.png", "hud/hud_atlas.json"},
        {"billboards/cocoa.png", "billboards/billboards_atlas.json"},
        {"spine/brek/Brek_Finland/body.png", "spine/brek/Brek_Finland/brek_finland.json"},
        {"spine/upgrades_screen/circle.png", "spine/upgrades_screen/upgrades_screen_atlas.json"},
        {"spine/content_screen/page.png", std::nullopt},
        {"loading/loading_0.jpg", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(atlasForImage(c.image), c.atlas) << c.image;
    }
}

TEST_F(AssetQueryTest, EveryPictureOfTheDataIsListedOnceWithItsSize) {
    const auto entries = requiredAssets();
    std::set<std::pair<std::string, std::string>> keys;
    for (const auto& e : entries) {
        // insert reports false in second when the pair is already there, so a repeated kind and
        // path fails; the same path under two kinds is allowed.
        EXPECT_TRUE(keys.insert({e.kind, e.path}).second) << e.kind << " " << e.path;
    }
    for (const auto& [name, kind] : config.game.objects) {
        for (const auto& [state, path] : kind.images) {
            const AssetEntry* e = find(entries, "image", path);
            // Fatal, because the next check reads through the pointer.
            ASSERT_NE(e, nullptr) << path;
            EXPECT_TRUE(e->size) << path;
        }
        if (kind.spine) {
            EXPECT_NE(find(entries, "skeleton", kind.spine->file), nullptr) << kind.spine->file;
        }
    }
    for (const auto& layer : config.game.parallaxes) {
        if (layer.background) {
            EXPECT_NE(find(entries, "image", layer.background->image), nullptr);
        }
    }
    // Reused at a larger size, a picture is listed at the larger one.
    EXPECT_EQ(entry(entries, "image", "sochi_06_trees_01.png").size, config.game.objects.at("sm08_trees_01").size);
    EXPECT_EQ(entry(entries, "image", "loading/loading_1.jpg").size, (engine::Vec2{2726.4, 2044.8}));
    EXPECT_EQ(entry(entries, "image", "hud/lives_1.png").size, (engine::Vec2{72, 62.4}));
    EXPECT_NE(find(entries, "image", "achievements/medal_gold.jpg"), nullptr);
    EXPECT_NE(find(entries, "image", "powerups/pu_extra_life.png"), nullptr);
    EXPECT_NE(find(entries, "font", "fonts/Bebas_Neue_Cyrillic.ttf"), nullptr);
    EXPECT_NE(find(entries, "music", "music/m_title.ogg"), nullptr);
    EXPECT_EQ(entry(entries, "atlas", "env1.json").strong, true);
    EXPECT_NE(find(entries, "sound", "sounds/whoosh.ogg"), nullptr);
}

TEST_F(AssetQueryTest, SkeletonsListWhatTheGameAsksOfThem) {
    const auto entries = requiredAssets();
    const AssetEntry* brek = find(entries, "skeleton", "spine/brek/brek.json");
    ASSERT_NE(brek, nullptr);
    // The whole list is compared, so order and extra skins matter here, whereas slots and
    // animations are only searched for the names given.
    EXPECT_EQ(brek->skins, (std::vector<std::string>{"colombia", "finland", "sochi"}));
    for (const char* slot : {"brek_hat", "brek_hat_1_b", "brek_hat4", "medals", "ribbon"}) {
        EXPECT_TRUE(has(brek->slots, slot)) << slot;
    }
    EXPECT_TRUE(has(brek->animations, "death_finish"));
    EXPECT_TRUE(has(brek->attachments.at("medals"), "Medal/silver_medal"));
    EXPECT_EQ(brek->skin_atlases.at("sochi"), "spine/brek/Brek_Sochi/brek_sochi.json");
    const AssetEntry& rocket = entry(entries, "skeleton", "spine/brek/brek_rocket.json");
    EXPECT_EQ(rocket.skins, brek->skins) << "skins are set on whichever skeleton is current";
    EXPECT_EQ(rocket.atlas, "spine/brek/Rocket/rocket_atlas.json");
    EXPECT_TRUE(has(rocket.animations, "disappear"));

    const AssetEntry& start = entry(entries, "skeleton", "spine/level_start/level_start.json");
    // Names are matched byte for byte, including the blank inside "powerup _icon_2", so they must
    // stay exactly as the list gives them.
    for (const char* slot :
         {"powerup _icon_2", "icon-plus_3", "_text-PRICE_1-rc", "amount_upgrades_ad", "button_go_ad"}) {
        EXPECT_TRUE(has(start.slots, slot)) << slot;
    }
    EXPECT_TRUE(has(start.texts, "POWERUP_3_INFO_1"));
    EXPECT_EQ(start.atlas, "spine/level_start/level_start_atlas.json");

    const AssetEntry& tablet = entry(entries, "skeleton", "spine/ftue/ftue.json");
    EXPECT_TRUE(has(tablet.animations, "construcnion_dis"));
    EXPECT_TRUE(has(tablet.texts, "FTUE_DISCRIPTION"));
    EXPECT_TRUE(has(entry(entries, "skeleton", "spine/ftue/ftue_tinter.json").animations, "hole_appear"));
    EXPECT_TRUE(has(entry(entries, "skeleton", "spine/coins/coin_gold.json").slots, "coin"));
    EXPECT_TRUE(has(entry(entries, "skeleton", "spine/fans/fan_5.json").animations, "animation"));
    EXPECT_EQ(entry(entries, "skeleton", "spine/barrel/barrel_b.json").atlas, "spine/barrel/barrel_atlas1.json");
    const AssetEntry& buttons = entry(entries, "skeleton", "spine/main_menu/buttons.json");
    EXPECT_TRUE(has(buttons.attachments.at("mm_btn_music_icon"), "music_off"));
    EXPECT_TRUE(has(buttons.texts, "DREAM_SH"));
    EXPECT_TRUE(has(entry(entries, "skeleton", "spine/achievement_toast/achievement.json").slots, "achievement_icon"));
    for (const auto& e : entries) {
        if (e.kind == "skeleton") {
            EXPECT_FALSE(e.animations.empty()) << e.path;
        }
    }
}

TEST_F(AssetQueryTest, ListIsOneJsonObjectALine) {
    std::ostringstream out;
    printAssetList(out);
    std::istringstream in(out.str());
    std::string line;
    size_t lines = 0;
    const std::set<std::string> kinds = {"image", "atlas", "skeleton", "sound", "music", "font"};
    while (std::getline(in, line)) {
        // A line that is not complete JSON makes parse throw, which ends the test as failed, so an
        // object broken over two lines cannot pass.
        const auto j = nlohmann::json::parse(line);
        EXPECT_TRUE(kinds.count(j.at("kind").get<std::string>())) << line;
        EXPECT_FALSE(j.at("path").get<std::string>().empty());
        if (j.contains("size")) {
            EXPECT_EQ(j.at("size").size(), 2u);
        }
        ++lines;
    }
    // One line for each entry: nothing dropped and nothing added.
    EXPECT_EQ(lines, requiredAssets().size());
    // Parsing ignores key order and number spelling, so the raw text is compared once: kind, path,
    // size, atlas, with sizes written as 468.0.
    EXPECT_NE(out.str().find(R"({"kind":"image","path":"finland_15_front_tree_01.png","size":[468.0,1536.0],)"
                             R"("atlas":"env1.json"})"),
              std::string::npos);
}

#ifdef SKI_TEST_EXE
// Built only where SKI_TEST_EXE gives the program's path.
TEST_F(AssetQueryTest, GamePrintsTheListAndExits) {
    FILE* pipe = popen((std::string(SKI_TEST_EXE) + " --list-assets").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    // Read until the end of the output before closing: a child still writing to a closed pipe
    // would be killed or fail, and one facing a full pipe would wait.
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    // pclose gives the child's wait status; 0 means it ended by itself with exit code 0.
    EXPECT_EQ(pclose(pipe), 0);
    std::ostringstream expected;
    printAssetList(expected);
    // Compared byte for byte, so any other line the program writes to standard output fails the
    // test.
    EXPECT_EQ(text, expected.str());
}
#endif

}  // namespace
