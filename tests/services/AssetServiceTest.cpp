/*
 * Checks how the asset service turns bundle names into files, atlas frames, textures and fonts.
 * The screen height selects a device class, the class selects a file variant, and scanned atlas
 * metadata then decides whether an image is served as a frame of a shared page or as a texture of
 * its own. The tests write small files into the fixture's bundle, call the service, and check the
 * returned objects and the captured log. Several follow how long a cached texture lives, which
 * depends on whether its atlas was scanned as strong or weak.
 */
#include "services/AssetService.h"

#include <gtest/gtest.h>

#include "config/Screen.h"
#include "tests/services/BundleFixture.h"

namespace {

TEST(AssetServiceResolution, ClassBoundariesByScreenHeight) {
    // The rows sit on both sides of each boundary: 639 is still small and 640 medium, 1079 is
    // still medium and 1080 large.
    const struct {
        double height;
        const char* resolutionClass;
    } cases[] = {{320, "DEVICE_SMALL"},  {639, "DEVICE_SMALL"},   {640, "DEVICE_MEDIUM"},
                 {768, "DEVICE_MEDIUM"}, {1079, "DEVICE_MEDIUM"}, {1080, "DEVICE_LARGE"}};
    for (const auto& c : cases)
        EXPECT_EQ(AssetService::resolutionClassForHeight(c.height), c.resolutionClass) << c.height;
}

using AssetServiceTest = BundleFixture;

TEST_F(AssetServiceTest, DeviceClassFollowsTheScreenHeight) {
    // The height is a global, so it is put back at the end for the tests that run later.
    double saved = SCREEN_HEIGHT;
    SCREEN_HEIGHT = 1536;
    assets->determineDeviceResolutionClass();
    EXPECT_EQ(DEVICE_RESOLUTION_CLASS, "DEVICE_LARGE");
    SCREEN_HEIGHT = 768;
    assets->determineDeviceResolutionClass();
    EXPECT_EQ(DEVICE_RESOLUTION_CLASS, "DEVICE_MEDIUM");
    SCREEN_HEIGHT = saved;
}

TEST_F(AssetServiceTest, BundlePathsResolveToTheDeviceVariantWhenItExists) {
    // There is no medium variant of a/b.png and no variant at all of c/d.png, so those rows must
    // fall back to the plain name. missing.png is not written in any form, and its plain path is
    // returned all the same.
    for (const char* file :
         {"a/b.png", "a/b--large.png", "a/b--small.png", "c/d.png", "fonts/x--large", "v1.2/e--large", "v1.2/e"})
        write(file, "x");
    const struct {
        const char* resolutionClass;
        const char* name;
        const char* resolved;
    } cases[] = {
        {"", "a/b.png", "a/b.png"},  // before the window opened: no suffix
        {"DEVICE_LARGE", "a/b.png", "a/b--large.png"},
        {"DEVICE_SMALL", "a/b.png", "a/b--small.png"},
        {"DEVICE_MEDIUM", "a/b.png", "a/b.png"},
        {"DEVICE_LARGE", "c/d.png", "c/d.png"},
        {"DEVICE_LARGE", "missing.png", "missing.png"},
        {"DEVICE_LARGE", "fonts/x", "fonts/x--large"},  // no extension: the suffix goes at the end
        {"DEVICE_LARGE", "v1.2/e", "v1.2/e--large"},    // a dot in a folder is no extension
    };
    for (const auto& c : cases) {
        DEVICE_RESOLUTION_CLASS = c.resolutionClass;
        EXPECT_EQ(assets->pathForBundleFile(c.name), bundle() + c.resolved) << c.resolutionClass << " " << c.name;
    }
}

TEST_F(AssetServiceTest, FallbackTextureIsTheConfiguredDefault) {
    // The fallback is already in place when the test body begins.
    EXPECT_EQ(engine::Texture::fallback()->path(), bundle() + "empty.png");

    auto mine = std::make_shared<engine::Texture>("mine.png");
    engine::Texture::setFallback(mine);
    // With no default configured, initObject must leave the current fallback alone. Setting a
    // texture of the test's own first makes a replacement show.
    config.default_texture.clear();
    AssetService::create().initObject();
    EXPECT_EQ(engine::Texture::fallback(), mine);
}

// An atlas page "atlas/page.png" with two frames.
const char* ATLAS = R"({"frames": {
    "ice.png": {"frame": {"x": 0, "y": 0, "w": 32, "h": 16}},
    "box.png": {"frame": {"x": 32, "y": 0, "w": 16, "h": 32}, "rotated": true}},
  "meta": {"image": "atlas/page.png", "size": {"w": 64, "h": 64}}})";

TEST_F(AssetServiceTest, ScanningLogsTheResolvedThenTheAskedPath) {
    // The plain file has neither frames nor meta and could not be scanned, so success proves that
    // the large variant was read.
    write("atlas/page.json", "{}");
    write("atlas/page--large.json", ATLAS);
    DEVICE_RESOLUTION_CLASS = "DEVICE_LARGE";
    bool scanned = false;
    std::string out = output([&] { scanned = assets->loadAtlasMetadata("atlas/page.json", false); });
    EXPECT_TRUE(scanned);
    EXPECT_TRUE(logged(out, "AssetService", "Scanning atlas at " + bundle() + "atlas/page--large.json")) << out;
    EXPECT_TRUE(logged(out, "AssetService", "Scanned atlas at atlas/page.json")) << out;
    // Frames are looked up by the atlas's folder plus the frame's name, here "atlas/" and
    // "box.png".
    ASSERT_NE(assets->atlasFrame("atlas/box.png"), nullptr);
    EXPECT_TRUE(assets->atlasFrame("atlas/box.png")->rotated);
}

TEST_F(AssetServiceTest, UnusableAtlasIsLoggedAndItsImagesServedPlainly) {
    write("bad/garbage.json", "frames: none");
    write("bad/empty.json", "");
    // This one lists a frame for x.png but has no meta, so the atlas as a whole is refused.
    write("bad/nometa.json", R"({"frames": {"x.png": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}}}})");
    const struct {
        const char* path;
        const char* failure;
    } cases[] = {{"bad/missing.json", "Failed: no data"},
                 {"bad/empty.json", "Failed: no data"},
                 {"bad/garbage.json", "Failed: no JSON data"},
                 {"bad/nometa.json", "Failed: no frames or meta"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts as true, so the false checked below can only come from the call.
        bool scanned = true;
        std::string out = output([&] { scanned = assets->loadAtlasMetadata(c.path, true); });
        EXPECT_FALSE(scanned);
        EXPECT_TRUE(logged(out, "AssetService", "Scanning atlas at " + bundle() + c.path)) << out;
        EXPECT_TRUE(logged(out, "AssetService", c.failure)) << out;
        EXPECT_EQ(out.find("Scanned atlas"), std::string::npos) << out;
    }
    // x.png was named in the refused nometa.json. A deck without a frame, on the image's own path,
    // shows that nothing of that atlas was kept.
    auto deck = assets->deckForImage("bad/x.png");
    EXPECT_FALSE(deck->frame());
    EXPECT_EQ(deck->texture()->path(), bundle() + "bad/x.png");
}

TEST_F(AssetServiceTest, DecksOfOnePageShareOneTexture) {
    write("atlas/page.json", ATLAS);
    writePng("atlas/page.png");
    ASSERT_TRUE(assets->loadAtlasMetadata("atlas/page.json", false));
    // The decks outlive the lambda and keep the weakly held page alive; if each were dropped at
    // once, the page would be cached again for the next.
    std::shared_ptr<AtlasDeck> ice, box, again;
    std::string out = output([&] {
        ice = assets->deckForImage("atlas/ice.png");
        box = assets->deckForImage("atlas/box.png");
        again = assets->deckForImage("atlas/ice.png");
    });
    ASSERT_TRUE(ice->frame());
    // The ice frame ends at x 32 on a page 64 wide, so its right edge is 32 / 64 = 0.5.
    EXPECT_DOUBLE_EQ(ice->frame()->uv.u1, 0.5);
    EXPECT_TRUE(box->frame()->rotated);
    EXPECT_EQ(ice->texture(), box->texture());
    EXPECT_EQ(ice->texture(), again->texture());
    EXPECT_EQ(ice->texture()->path(), bundle() + "atlas/page.png");
    EXPECT_TRUE(logged(out, "AssetService", "Caching texture: atlas/page.png")) << out;
    // The first and last occurrence being the same means the message appears once; the check
    // before it rules out that it is absent.
    EXPECT_EQ(out.find("Caching texture"), out.rfind("Caching texture")) << "cached more than once:\n" << out;
}

TEST_F(AssetServiceTest, WeakTexturesGoWithTheirLastDeckStrongOnesStay) {
    write("weak/page.json", R"({"frames": {"a.png": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}}},
                               "meta": {"image": "weak/page.png", "size": {"w": 1, "h": 1}}})");
    write("strong/page.json", R"({"frames": {"a.png": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}}},
                                 "meta": {"image": "strong/page.png", "size": {"w": 1, "h": 1}}})");
    ASSERT_TRUE(assets->loadAtlasMetadata("weak/page.json", false));
    // The second argument makes the difference: true has the service hold on to the page's
    // texture, false leaves that to the decks.
    std::string out = output([&] { ASSERT_TRUE(assets->loadAtlasMetadata("strong/page.json", true)); });
    // The strong page is loaded while scanning, before anyone asks for it.
    EXPECT_TRUE(logged(out, "AssetService", "Caching texture: strong/page.png")) << out;
    // A weak scan reads only the metadata, so the page has no texture until a deck asks for one.
    EXPECT_EQ(assets->cachedTexture("weak/page.png"), nullptr);
    // Held weakly, because a shared pointer in the test would itself keep the texture alive and
    // hide whether the service does.
    std::weak_ptr<engine::Texture> strong = assets->cachedTexture("strong/page.png");
    ASSERT_FALSE(strong.expired());

    auto weakDeck = assets->deckForImage("weak/a.png");
    auto strongDeck = assets->deckForImage("strong/a.png");
    std::weak_ptr<engine::Texture> weak = weakDeck->texture();
    EXPECT_EQ(strongDeck->texture(), strong.lock());
    EXPECT_EQ(assets->cachedTexture("weak/page.png"), weak.lock());

    // The last deck of each page goes here. The weak texture must go with it, while the strong one
    // is still held by the service.
    weakDeck.reset();
    strongDeck.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(assets->cachedTexture("weak/page.png"), nullptr);
    EXPECT_FALSE(strong.expired());
    // Asked for again, the weak page is cached anew.
    out = output([&] { weakDeck = assets->deckForImage("weak/a.png"); });
    EXPECT_TRUE(logged(out, "AssetService", "Caching texture: weak/page.png")) << out;
}

TEST_F(AssetServiceTest, StrongScanKeepsAPageAlreadyInUse) {
    write("atlas/page.json", ATLAS);
    // The page is first loaded as a plain image, before any atlas names it, and this deck keeps it
    // in use during the scan.
    auto plain = assets->deckForImage("atlas/page.png");
    std::string out = output([&] { ASSERT_TRUE(assets->loadAtlasMetadata("atlas/page.json", true)); });
    EXPECT_EQ(out.find("Caching texture"), std::string::npos) << out;
    std::weak_ptr<engine::Texture> page = plain->texture();
    // The plain deck was the only user, so from here the page lives only if the strong scan took
    // hold of the texture that was already there.
    plain.reset();
    EXPECT_FALSE(page.expired());
    EXPECT_EQ(assets->deckForImage("atlas/ice.png")->texture(), page.lock());
}

TEST_F(AssetServiceTest, MissingImageStillGetsADeckAndATexture) {
    auto deck = assets->deckForImage("nowhere/none.png");
    ASSERT_NE(deck->texture(), nullptr);
    // A missing file shows in loaded() and not as a null deck or texture.
    EXPECT_FALSE(deck->texture()->loaded());
    EXPECT_EQ(deck->uvRect(), (std::array<double, 4>{0, 1, 1, 0}));
}

TEST_F(AssetServiceTest, FontIsLoadedOncePerPath) {
    write("fonts/f--large.ttf", "x");
    DEVICE_RESOLUTION_CLASS = "DEVICE_LARGE";
    auto first = assets->font("fonts/f.ttf");
    // The second request must give back the same object, and its path shows that the device
    // variant was chosen.
    EXPECT_EQ(assets->font("fonts/f.ttf"), first);
    EXPECT_EQ(first->path(), bundle() + "fonts/f--large.ttf");
    // Another path gets its own entry, even though no such file was written.
    EXPECT_NE(assets->font("fonts/g.ttf"), first);
}

}  // namespace
