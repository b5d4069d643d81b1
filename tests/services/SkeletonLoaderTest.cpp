#include "services/SkeletonLoader.h"

#include <gtest/gtest.h>

#include "tests/services/BundleFixture.h"

namespace {

using HAlign = engine::TextBox::HAlign;
using VAlign = engine::TextBox::VAlign;

struct SkeletonLoaderTest : BundleFixture {
    // A skeleton of the given slots in spine/thing/, posed once so its drawables exist.
    std::shared_ptr<spine::Skeleton> posed(const std::vector<TestSlot>& slots, spine::SkeletonOptions options = {}) {
        // The file must be in place before the load, and a second call in the same test would
        // overwrite it.
        write("spine/thing/thing.json", skeletonJson(slots));
        auto skeleton = assets->spineSkeleton("spine/thing/thing.json", layer, options);
        skeleton->updateWorldTransform();
        return skeleton;
    }
    // The text box's rectangle around the attachment's point (its pivot), y down the screen.
    static engine::Rect aroundPoint(const engine::TextBox& box) {
        // Subtracting the pivot puts the attachment's point at (0, 0). A 100 by 20 region then
        // spans -50 to 50 and -10 to 10, which the expected rectangles can be read against.
        engine::Rect r = box.rect();
        engine::Vec2 p = box.piv();
        return {r.xMin - p.x, r.yMin - p.y, r.xMax - p.x, r.yMax - p.y};
    }
    static void expectRect(engine::Rect actual, engine::Rect expected) {
        EXPECT_DOUBLE_EQ(actual.xMin, expected.xMin);
        EXPECT_DOUBLE_EQ(actual.yMin, expected.yMin);
        EXPECT_DOUBLE_EQ(actual.xMax, expected.xMax);
        EXPECT_DOUBLE_EQ(actual.yMax, expected.yMax);
    }
    std::shared_ptr<engine::Layer> layer = std::make_shared<engine::Layer>();
};

TEST_F(SkeletonLoaderTest, TextBoxAlignmentsAndRectangles) {
    // Attachments of 100 by 20: the box is shifted 9 (0.45 h) down, and reaches 1000 (10 w)
    // past the region on the sides a text may grow towards.
    const struct {
        const char* slot;
        HAlign h;
        VAlign v;
        engine::Rect around;
    } cases[] = {
        {"_text-A-lt", HAlign::LEFT, VAlign::TOP, {-50, -11, 100, 19}},
        {"_text-B-rb", HAlign::RIGHT, VAlign::BOTTOM, {-1100, -11, 50, 19}},
        {"_text-C-cc", HAlign::CENTER, VAlign::CENTER, {-1100, -11, 1050, 19}},
        {"_text-D-ct", HAlign::CENTER, VAlign::TOP, {-1100, -11, 1050, 19}},
        {"_text-E-xb", HAlign::CENTER, VAlign::BOTTOM, {-1100, -11, 1050, 19}},
    };
    std::vector<TestSlot> slots;
    // The slots share an attachment name, so they are told apart by slot name alone.
    for (const auto& c : cases) slots.push_back({c.slot, "label"});
    auto skeleton = posed(slots);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        auto drawable = skeleton->propsBySlot.at(c.slot);
        ASSERT_TRUE(drawable->isTextbox);
        const engine::TextBox& box = *drawable->textbox;
        EXPECT_EQ(box.hAlign(), c.h);
        EXPECT_EQ(box.vAlign(), c.v);
        EXPECT_DOUBLE_EQ(box.textSize(), 27);  // 1.35 h
        EXPECT_EQ(box.piv(), (engine::Vec2{50, 10}));
        expectRect(aroundPoint(box), c.around);
        EXPECT_EQ(box.font(), assets->font(config.fonts.default_));
    }
}

TEST_F(SkeletonLoaderTest, OffsetsAndTextSizesFollowTheScale) {
    spine::SkeletonOptions options;
    // Offsets and text sizes are given in the units of the skeleton file, so they are halved along
    // with it.
    options.scale = 0.5;
    options.offsets["LEFT"] = {22, -4};
    options.text_size["BIG"] = 40;
    options.text_size["SMALL"] = 10;
    // Attachments of 100 by 20 in the file are 50 by 10 at scale 0.5.
    auto skeleton = posed({{"_text-LEFT-lc", "a"}, {"_text-BIG-cc", "b"}, {"_text-SMALL-cc", "c"}}, options);

    const engine::TextBox& left = *skeleton->textboxes.at("LEFT");
    // Left-justified text starts 11 units (22 at half scale) right of the region's left edge
    // (-25), and 2 units (-4 at half scale) higher than an unshifted box (0.45 h = 4.5 down).
    expectRect(aroundPoint(left), {-14, -7.5, 61, 7.5});

    // 40 at half scale is 20, which is 6.5 over 1.35 h: the box grows by that, half each way.
    const engine::TextBox& big = *skeleton->textboxes.at("BIG");
    // 40 * 0.5 = 20, against a default of 1.35 * 10 = 13.5. The unscaled edges -5.5 and 9.5 each
    // move out by 3.25, giving -8.75 and 12.75.
    EXPECT_DOUBLE_EQ(big.textSize(), 20);
    expectRect(aroundPoint(big), {-550, -8.75, 525, 12.75});
    // A smaller text keeps the box.
    const engine::TextBox& small = *skeleton->textboxes.at("SMALL");
    // 10 * 0.5 = 5 is below 13.5, so only the text shrinks. Growing the box by the negative
    // difference would make it 8.5 smaller.
    EXPECT_DOUBLE_EQ(small.textSize(), 5);
    expectRect(aroundPoint(small), {-550, -5.5, 525, 9.5});
}

TEST_F(SkeletonLoaderTest, TextShowsItsStringOrItsTag) {
    spine::SkeletonOptions options;
    // Strings are looked up by tag, not by slot name. A tag without an entry shows itself.
    options.strings["COINS"] = "1'250";
    auto skeleton = posed({{"_text-COINS-cc", "a"}, {"_text-LABEL-cc", "b"}}, options);
    EXPECT_EQ(skeleton->textboxes.at("COINS")->string(), "1'250");
    EXPECT_EQ(skeleton->textboxes.at("LABEL")->string(), "LABEL");
    // The two maps lead to one and the same box, so a change made through the tag shows in the
    // slot.
    EXPECT_EQ(skeleton->propsBySlot.at("_text-COINS-cc")->prop, skeleton->textboxes.at("COINS"));
}

TEST_F(SkeletonLoaderTest, IgnoredAndUnparsableTextSlotsAreImages) {
    spine::SkeletonOptions options;
    // The ignore list takes whole slot names, not tags.
    options.ignoreText = {"_text-PLATE-cc"};
    // Declared outside the lambda, so the skeleton outlives the captured call and can be inspected
    // below.
    std::shared_ptr<spine::Skeleton> skeleton;
    std::string out = output([&] {
        skeleton = posed({{"_text-PLATE-cc", "plate"}, {"_text-BROKEN", "broken"}}, options);
    });
    EXPECT_TRUE(logged(out, "AssetService", "Couldnt parse tag or align for: _text-BROKEN")) << out;
    // An ignored slot is a deliberate image, so it must not be reported as a failed parse.
    EXPECT_EQ(out.find("Couldnt parse tag or align for: _text-PLATE-cc"), std::string::npos);
    EXPECT_TRUE(skeleton->textboxes.empty());
    for (const char* slot : {"_text-PLATE-cc", "_text-BROKEN"}) {
        auto drawable = skeleton->propsBySlot.at(slot);
        EXPECT_FALSE(drawable->isTextbox) << slot;
    }
    auto deck = std::dynamic_pointer_cast<AtlasDeck>(skeleton->propsBySlot.at("_text-PLATE-cc")->prop->deck());
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->texture()->path(), bundle() + "spine/thing/plate.png");
}

TEST_F(SkeletonLoaderTest, ImageFileIsThePngElseTheJpgUnlessOverridden) {
    // The files set up the choices: both has two formats and the PNG wins, photo has only a JPG,
    // and none has no file yet still gets a .png path. Only paths are compared, so the contents
    // don't matter.
    writePng("spine/thing/both.png");
    write("spine/thing/both.jpg", "x");
    write("spine/thing/photo.jpg", "x");
    write("spine/thing/parts/arm--large.png", "x");
    // Makes the loader pick the arm file with the --large suffix. The fixture clears the class
    // again after the test.
    DEVICE_RESOLUTION_CLASS = "DEVICE_LARGE";
    spine::SkeletonOptions options;
    // The override is keyed by attachment name, and its path counts from the bundle folder, not
    // from the skeleton's own.
    options.attachmentOverride["hat"] = "hats/crown.png";
    auto skeleton =
        posed({{"both", "both"}, {"photo", "photo"}, {"none", "none"}, {"arm", "parts/arm"}, {"hat", "hat"}}, options);
    const struct {
        const char* slot;
        const char* texture;
    } cases[] = {
        {"both", "spine/thing/both.png"}, {"photo", "spine/thing/photo.jpg"},
        {"none", "spine/thing/none.png"}, {"arm", "spine/thing/parts/arm--large.png"},
        {"hat", "hats/crown.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        auto deck = std::dynamic_pointer_cast<AtlasDeck>(skeleton->propsBySlot.at(c.slot)->prop->deck());
        ASSERT_NE(deck, nullptr);
        EXPECT_EQ(deck->texture()->path(), bundle() + c.texture);
    }
}

TEST_F(SkeletonLoaderTest, ImageIsLaidUpsideDownAroundItsCentre) {
    write("spine/thing/page.json", R"({"frames": {"body.png": {"frame": {"x": 0, "y": 0, "w": 40, "h": 20},
                                         "trimmed": true, "spriteSourceSize": {"x": 0, "y": 0, "w": 20, "h": 20},
                                         "sourceSize": {"w": 40, "h": 20}}},
                                       "meta": {"image": "spine/thing/page.png", "size": {"w": 64, "h": 64}}})");
    // The atlas comes first, so its frame is known when the skeleton looks for the body image. The
    // frame is filed as spine/thing/body.png, the path the body attachment resolves to.
    ASSERT_TRUE(assets->loadAtlasMetadata("spine/thing/page.json", false));
    // Both attachments are 40 by 20; only body has a frame in the atlas, so the two can be
    // compared.
    auto skeleton = posed({{"body", "body", 40, 20}, {"loose", "loose", 40, 20}});

    auto loose = skeleton->propsBySlot.at("loose")->prop;
    EXPECT_EQ(loose->piv(), (engine::Vec2{20, 10}));
    // y0 = h: inside the bone node y points down the screen, so the image's top is at y = 0.
    expectRect(std::dynamic_pointer_cast<AtlasDeck>(loose->deck())->rect(), {0, 20, 40, 0});

    // From the atlas: the trimmed frame keeps the left half of its image.
    auto body = std::dynamic_pointer_cast<AtlasDeck>(skeleton->propsBySlot.at("body")->prop->deck());
    // A frame on the deck shows that the image came from the atlas page rather than from a file of
    // its own.
    ASSERT_TRUE(body->frame());
    EXPECT_EQ(body->texture()->path(), bundle() + "spine/thing/page.png");
    EXPECT_DOUBLE_EQ(body->rect().xMin, 0);
    // The kept part is 20 of 40 pixels wide, a scale of 0.5, so the 40 wide rectangle shrinks to 0
    // to 20.
    EXPECT_DOUBLE_EQ(body->rect().xMax, 20);
}

}  // namespace
