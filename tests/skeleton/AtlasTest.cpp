/*
 * Tests the texture atlas reader and the attachment loader built on it. The reader tests parse the
 * sled atlas from the data folder, or short broken texts written to a temporary folder. The loader
 * test wires atlas, page image, layer and skeleton together, poses the skeleton and then inspects
 * the drawable stored for a slot, down to its texture coordinates.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "skeleton/runtime.h"

using namespace spine;

namespace {

const std::string DATA_DIR = std::string(SKI_TEST_SOURCE) + "/tests/skeleton/data/";

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the caller opens the returned path.
std::string writeTemp(const TempFolder& folder, const std::string& name, const std::string& text) {
    std::string path = folder.file(name);
    std::ofstream(path) << text;
    return path;
}

// A 64 by 32 page image for the atlas loader.
std::string writePage(const TempFolder& folder) {
    std::string path = folder.file("sled_page.png");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    // With all four channels at 255 the pixel value is the same in any channel order.
    SDL_FillRect(surface, nullptr, 0xffffffff);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

}  // namespace

TEST(Atlas, ReadsThePageHeaderAndTheRegions) {
    Atlas atlas(DATA_DIR + "sled.atlas");
    EXPECT_EQ(atlas.page.name, "sled.png");
    EXPECT_EQ(atlas.page.minFilter, Atlas::Filter::LINEAR);
    EXPECT_EQ(atlas.page.maxFilter, Atlas::Filter::NEAREST);
    ASSERT_EQ(atlas.regions.size(), 2u);
    const Atlas::Region* body = atlas.findRegion("body");
    // An ASSERT ends the test here, so a missing region cannot lead to a null dereference below.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->x, 2);
    EXPECT_EQ(body->y, 4);
    EXPECT_EQ(body->width, 30);
    EXPECT_EQ(body->height, 20);
    EXPECT_EQ(atlas.findRegion("glow")->x, 40);
    EXPECT_EQ(atlas.findRegion("arm"), nullptr);
}

TEST(Atlas, FilterNamesAreTheOpenGlFilters) {
    struct Case {
        const char* name;
        int value;
    };
    // A name that is not recognised gives an empty optional, and value() would then throw and fail
    // the test.
    for (Case c :
         {Case{"Nearest", 0x2600}, Case{"Linear", 0x2601}, Case{"MipMapNearestNearest", 0x2700},
          Case{"MipMapLinearNearest", 0x2701}, Case{"MipMapNearestLinear", 0x2702}, Case{"MipMapLinearLinear", 0x2703}})
        EXPECT_EQ(static_cast<int>(Atlas::filterNamed(c.name).value()), c.value) << c.name;
    EXPECT_FALSE(Atlas::filterNamed("Bilinear").has_value());
}

TEST(Atlas, BrokenFilesAreErrors) {
    const std::string header = "p.png\nformat: RGBA8888\n";
    // In order: an unknown filter name, one filter where two are needed, a coordinate that is no
    // number, and a size with a single number.
    const std::string cases[] = {
        header + "filter: Linear,Sharp\nrepeat: none\n",
        header + "filter: Linear\nrepeat: none\n",
        header + "filter: Linear,Linear\nrepeat: none\nr\n  xy: a, 1\n",
        header + "filter: Linear,Linear\nrepeat: none\nr\n  size: 5\n",
    };
    TempFolder folder;
    int i = 0;
    for (const auto& text : cases)
        EXPECT_THROW(Atlas(writeTemp(folder, "broken" + std::to_string(i++) + ".atlas", text)), SkeletonError) << text;
    EXPECT_THROW(Atlas(DATA_DIR + "missing.atlas"), SkeletonError);
}

TEST(AtlasAttachmentLoader, ShowsTheRegionNamedLikeTheAttachment) {
    auto atlas = std::make_shared<Atlas>(DATA_DIR + "sled.atlas");
    auto layer = std::make_shared<engine::Layer>();
    TempFolder folder;
    auto loader = std::make_shared<AtlasAttachmentLoader>(atlas, writePage(folder), layer);
    // The skin and the bind pose have to be set before the world transform is updated, since that
    // update makes the drawables and prints the errors captured here.
    auto skeleton = std::make_shared<Skeleton>(SkeletonJson(loader).readSkeletonDataFile("sled.json", DATA_DIR));
    skeleton->setSkin("red");
    skeleton->setToBindPose();
    testing::internal::CaptureStderr();
    skeleton->updateWorldTransform();
    std::string printed = testing::internal::GetCapturedStderr();
    // The atlas holds only body and glow. An attachment without a region is reported by its name,
    // parts/arm rather than its key arm, and the update carries on.
    EXPECT_NE(printed.find("Error creating image: parts/arm\n"), std::string::npos);
    EXPECT_NE(printed.find("Error creating image: label\n"), std::string::npos);

    const SlotDrawable& body = *skeleton->propsBySlot.at("body");
    EXPECT_EQ(body.prop->layer(), layer.get());
    // The pivot is the middle of the 100 by 50 quad.
    EXPECT_EQ(body.prop->piv(), (engine::Vec2{50, 25}));
    auto deck = std::dynamic_pointer_cast<engine::QuadDeck>(body.prop->deck());
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->rect().width(), 100);
    EXPECT_EQ(deck->rect().height(), 50);
    // The region spans u 2/64..32/64 and v 4/32..24/32 (v downwards). The quad runs from (0, 0)
    // to (100, 50) in a bone's frame, whose y points down the screen: its corner at y = 50 is the
    // lower one on screen and takes the region's bottom edge, v = 24/32.
    const engine::Vec2 corners[] = {
        {2.0 / 64, 24.0 / 32}, {32.0 / 64, 24.0 / 32}, {32.0 / 64, 4.0 / 32}, {2.0 / 64, 4.0 / 32}};
    const char* names[] = {"(0, 50)", "(100, 50)", "(100, 0)", "(0, 0)"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_DOUBLE_EQ(deck->uvQuad()[i].x, corners[i].x);
        EXPECT_DOUBLE_EQ(deck->uvQuad()[i].y, corners[i].y);
    }
    // A slot whose image could not be made gets no entry at all, not a null one.
    EXPECT_EQ(skeleton->propsBySlot.count("glow"), 1u);
    EXPECT_EQ(skeleton->propsBySlot.count("arm"), 0u);
}
