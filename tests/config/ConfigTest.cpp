/*
 * Checks how the configuration follows screen size, client name, documents directory and debug
 * flags, along with distance text and localization lookup. Tests change one of those settings,
 * call reload where the tables have to be built again, and read the result through config. Sizes
 * are written in design units for a scene 1536 units high; unpack turns them into pixels by the
 * factor SCENE_HEIGHT / 1536. The fixture restores the desktop screen of 1024 by 768 before and
 * after its tests, so the expected numbers start from there.
 */
#include <cmath>

#include "config/LocalizationManager.h"
#include "tests/config/ConfigFixture.h"

namespace {

using ConfigTest = ConfigFixture;

// Fractions go down, not towards zero: 999.99 gives 999 and -0.5 gives -1. The part after the
// separator is padded to three digits, so 1005 is 1'005, and there is one separator at most:
// 1234567 is 1234'567.
TEST(DistanceFormatTest, WholeMetresWithOneSeparator) {
    const struct {
        std::optional<double> meters;
        const char* text;
    } cases[] = {
        {std::nullopt, "0"}, {0, "0"},        {999.99, "999"},     {1000, "1'000"},     {1005, "1'005"},
        {1009, "1'009"},     {1099, "1'099"}, {12345.6, "12'345"}, {100000, "100'000"}, {1234567, "1234'567"},
        {-5, "-5"},          {-0.5, "-1"},
    };
    const DistanceFormat format;
    for (const auto& c : cases) {
        EXPECT_EQ(format.distance(c.meters), c.text) << (c.meters ? std::to_string(*c.meters) : "absent");
    }
}

TEST_F(ConfigTest, SceneGlobalsFollowTheScreen) {
    // The scene keeps the shape of 1136 by 640: 1024 * 640 / 1136 is 576.9014, and the padding is
    // the rest of the 768. A screen of exactly that shape leaves none.
    EXPECT_NEAR(SCENE_HEIGHT, 576.9014, 1e-3);
    EXPECT_NEAR(SCENE_PADDING, 191.0986, 1e-3);
    EXPECT_TRUE(TABLET);
    setScreenSize(1136, 640);
    reload();
    EXPECT_NEAR(SCENE_PADDING, 0, 1e-9);
    EXPECT_FALSE(TABLET);
    EXPECT_DOUBLE_EQ(config.size.multiplier(), SCENE_HEIGHT / 1536);
}

TEST_F(ConfigTest, UnpackScalesDesignUnits) {
    const SizeConfig& size = config.size;
    const double m = SCENE_HEIGHT / 1536;
    EXPECT_DOUBLE_EQ(size.unpack(1536.0), SCENE_HEIGHT);
    EXPECT_DOUBLE_EQ(size.unpack(1536), SCENE_HEIGHT);

    // A list yields at most its first two values: 300 is dropped, and a single value leaves the
    // second empty.
    const UnpackedPair three = size.unpack(std::vector<double>{100, 200, 300});
    EXPECT_DOUBLE_EQ(*three.first, 100 * m);
    EXPECT_DOUBLE_EQ(*three.second, 200 * m);
    const UnpackedPair one = size.unpack(std::vector<double>{100});
    EXPECT_TRUE(one.first && !one.second);

    EXPECT_EQ(size.unpack(SizeValue{50.0}, SizeValue{}), (UnpackedPair{50 * m, std::nullopt}));
    EXPECT_EQ(size.unpack(SizeValue{50.0}, SizeValue{20.0}), (UnpackedPair{50 * m, 20 * m}));
    // Text in either place empties the whole pair, while an absent second value keeps the first. A
    // list in first place supplies both values itself, so the text beside it does not matter.
    EXPECT_EQ(size.unpack(SizeValue{50.0}, SizeValue{std::string("x")}), UnpackedPair{});
    EXPECT_EQ(size.unpack(SizeValue{std::string("x")}, SizeValue{}), UnpackedPair{});
    EXPECT_EQ(size.unpack(SizeValue{std::vector<double>{10, 20, 30}}, SizeValue{std::string("x")}),
              (UnpackedPair{10 * m, 20 * m}));

    const auto dict = size.unpack_dict({{"pos", {10, 20, 30}}, {"len", {5}}});
    EXPECT_EQ(dict.at("pos"), (std::vector<double>{10 * m, 20 * m}));
    EXPECT_EQ(dict.at("len"), (std::vector<double>{5 * m}));
    EXPECT_DOUBLE_EQ(size.textResolution(), 172 * m);
}

TEST_F(ConfigTest, TheReferenceHeightIsExactlyTheSceneAtEveryWidth) {
    // At 1440 and 2778 a multiplier rounded before the product misses by one bit.
    for (double width : {1024.0, 1136.0, 1440.0, 2048.0, 2778.0}) {
        SCOPED_TRACE(width);
        setScreenSize(width, 768);
        reload();
        // Exact equality on purpose; doubling SCENE_HEIGHT adds no rounding, so the products below
        // can be exact as well.
        EXPECT_EQ(config.size.unpack(1536.0), SCENE_HEIGHT);
        EXPECT_EQ(config.size.unpack(engine::Vec2{1536, 3072}), (engine::Vec2{SCENE_HEIGHT, 2 * SCENE_HEIGHT}));
        EXPECT_EQ(config.size.unpackHalves({3072, 6144}),
                  (std::array<double, 4>{-SCENE_HEIGHT, -2 * SCENE_HEIGHT, SCENE_HEIGHT, 2 * SCENE_HEIGHT}));
    }
}

TEST_F(ConfigTest, HalvesCentreARectangleOnTheOrigin) {
    const struct {
        double width, height;
        double halfWidth, halfHeight;  // of a 100 by 50 design rectangle, in pixels
    } cases[] = {
        // A screen 2726.4 pixels wide has a scene exactly 1536 pixels high.
        {2726.4, 2044.8, 50, 25},
        // The desktop's scene is 576.90 pixels high: 50 and 25 units times 576.90 / 1536.
        {1024, 768, 18.779342723004693, 9.389671361502347},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        setScreenSize(c.width, c.height);
        reload();
        const auto r = config.size.unpackHalves({100, 50});
        const double expected[] = {-c.halfWidth, -c.halfHeight, c.halfWidth, c.halfHeight};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(r[i], expected[i], 1e-9);
        }
    }
    // halves only centres and does not scale: 10 by 4 runs from -5, -2 to 5, 2.
    EXPECT_EQ(config.size.halves(10, 4), (std::array<double, 4>{-5, -2, 5, 2}));
}

TEST_F(ConfigTest, ClientConfigurationsMergeOverAll) {
    config.loadConfiguration("desktop");
    EXPECT_EQ(config.client.bundle_path, "../../resources/Bundle/");
    EXPECT_EQ(config.client.documents_path, "./");
    const std::map<std::string, std::string> suffixes = {
        {"DEVICE_LARGE", "--large"}, {"DEVICE_MEDIUM", ""}, {"DEVICE_SMALL", "--small"}};
    EXPECT_EQ(config.client.resolution_suffix, suffixes);

    // An unknown client gets just the shared values: the suffixes stay, and the paths of the
    // client loaded before are gone, so a load does not build on the previous one.
    config.loadConfiguration("no-such-client");
    EXPECT_FALSE(config.client.bundle_path);
    EXPECT_FALSE(config.client.documents_path);
    EXPECT_EQ(config.client.resolution_suffix, suffixes);

    config.loadConfiguration("development");
    EXPECT_EQ(config.client.bundle_path, "../Bundle/");
    EXPECT_EQ(config.client.documents_path, "./");
}

TEST_F(ConfigTest, DevelopmentReadsTheDocumentsDirectoryAtLoad) {
    setPlatformDocumentsDirectory("/data/ski");
    config.loadConfiguration("development");
    EXPECT_EQ(config.client.documents_path, "./") << "read once, when the module loads";
    // reload leaves the desktop client loaded, so development has to be chosen again; the
    // directory then comes back with a slash added.
    reload();
    config.loadConfiguration("development");
    EXPECT_EQ(config.client.documents_path, "/data/ski/");
}

TEST_F(ConfigTest, DebugSwitchesOnItsFiveFlags) {
    applyDebugFlags();
    EXPECT_FALSE(PERFORMANCE_BOX || LOGGING || FAR_TRAVEL || FAST_FFWD || ALL_OBJECTS);
    DEBUG = true;
    applyDebugFlags();
    EXPECT_TRUE(PERFORMANCE_BOX && LOGGING && FAR_TRAVEL && FAST_FFWD && ALL_OBJECTS);
    // GODMODE is not among the five, so DEBUG does not turn it on.
    EXPECT_FALSE(GODMODE);
}

TEST_F(ConfigTest, RootTables) {
    EXPECT_EQ(config.salt.size(), 26u);
    EXPECT_EQ(config.fonts.default_, "fonts/Bebas_Neue_Cyrillic.ttf");
    EXPECT_EQ(config.fonts.style, "fonts/Bebas_Neue_Cyrillic.ttf");
    EXPECT_EQ(config.default_texture, "empty.png");
    ASSERT_FALSE(config.atlases.empty());
    EXPECT_EQ(config.atlases.front().path, "env1.json");
    EXPECT_TRUE(config.atlases.front().strong);
    // Three answers: strong, not strong, or empty for a path that is not listed, so a lost atlas
    // does not pass for one that is not strong.
    const auto find = [](const std::string& path) {
        for (const auto& a : config.atlases) {
            if (a.path == path) return std::optional<bool>(a.strong);
        }
        return std::optional<bool>();
    };
    EXPECT_EQ(find("spine/main_menu/main_menu_atlas.json"), false);
    EXPECT_EQ(find("spine/level_start/level_start_atlas.json"), true);
    EXPECT_EQ(find("spine/achievement_toast/achievement_toast_atlas.json"), true);
    EXPECT_EQ(find("hud/hud_atlas.json"), false);
}

TEST(LocalizationManagerTest, FallsBackToTheKey) {
    EXPECT_EQ(LocalizationManager::getLocalizedString("LOC_KEY"), "Localized value");
    EXPECT_EQ(LocalizationManager::getLocalizedString("GO"), "GO");
    EXPECT_EQ(LocalizationManager::getDictionary().size(), 1u);
}

}  // namespace
