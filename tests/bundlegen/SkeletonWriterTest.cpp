/*
 * Checks SkeletonWriter from two sides: the JSON it produces, and what the game's own reader makes
 * of that JSON. Most tests start from the skeleton that buildCoin puts together. Bones, slots,
 * attachments and timelines refer to each other by name, so what is named generally has to be
 * added first. A wrong call throws at once, except that a slot's setup attachment can be checked
 * only when text() is called.
 */
#include "tools/bundlegen/writers/SkeletonWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"

namespace bundlegen {
namespace {

using W = SkeletonWriter;

// A small skeleton using every feature the game's reader knows.
void buildCoin(W& w) {
    // The calls follow the references: the first bone is the root, each later bone names an
    // earlier one, and slots name existing bones.
    w.bone({.name = "root"});
    w.bone({.name = "body", .parent = "root", .length = 40, .x = 10, .y = -5, .rotation = 90, .scaleX = 2});
    w.bone({.name = "shine", .parent = "body", .inheritScale = false, .inheritRotation = false});
    // \"gold\" is not attached yet at this point, so slot() has to accept a name it cannot check.
    w.slot({.name = "coin", .bone = "body", .attachment = "gold"});
    w.slot({.name = "glow", .bone = "shine", .color = Color::rgb8(255, 0, 0, 128), .additive = true});
    w.attach("default", "coin", "gold", {.image = "parts/coin_gold", .x = 1, .y = 2, .width = 80, .height = 82});
    w.attach("default", "glow", "glow", {.rotation = 45, .scaleX = 1.5, .width = 120, .height = 120});
    // The silver skin uses the same slot and key as the default skin with another image. Slots and
    // timelines can therefore keep saying \"gold\" whichever skin is worn.
    w.attach("silver", "coin", "gold", {.image = "parts/coin_silver", .width = 80, .height = 82});
    // Each timeline call returns something the next can be chained to. A keyframe is its time, its
    // values and an optional curve, and one without a curve gets no curve field. In the attachment
    // timeline std::nullopt stands for showing nothing. The timelines end at different times, with
    // the scale keys last at 2 s.
    w.animation("spin")
        .rotate("body", {{0, 0}, {0.5, 180, W::Stepped{}}, {1.25, 360, W::Bezier{0.25, 0, 0.75, 1}}})
        .translate("body", {{0, 0, 0}, {1, 0, 30}})
        .scale("shine", {{0, 1, 1}, {2, 0, 2}})
        .color("glow", {{0, Color::rgb8(255, 255, 255, 0)}, {1, Color::rgb8(255, 255, 255, 255), W::Stepped{}}})
        .attachment("coin", {{0, "gold"}, {1, std::nullopt}});
    // An animation without timelines is allowed and must still appear in the file.
    w.animation("idle");
}

TEST(SkeletonWriter, WritesTheFormTheReaderExpects) {
    W w;
    buildCoin(w);
    auto file = nlohmann::json::parse(w.text());

    // Bones in order, parents first, defaults left out, flags only when false.
    ASSERT_EQ(file["bones"].size(), 3u);
    // Whole objects are compared, so a default value written by mistake would fail the test as
    // surely as a missing field.
    EXPECT_EQ(file["bones"][0], nlohmann::json({{"name", "root"}}));
    EXPECT_EQ(
        file["bones"][1],
        nlohmann::json::parse(R"({"name":"body","parent":"root","length":40,"x":10,"y":-5,"rotation":90,"scaleX":2})"));
    EXPECT_EQ(file["bones"][2]["inheritScale"], false);
    EXPECT_EQ(file["bones"][2]["inheritRotation"], false);

    // Slots: colour as RRGGBBAA, additive only when set, setup attachment by key.
    EXPECT_EQ(file["slots"][0], nlohmann::json::parse(R"({"name":"coin","bone":"body","attachment":"gold"})"));
    // The alpha of 128 is 80 in hexadecimal, which gives ff000080.
    EXPECT_EQ(file["slots"][1],
              nlohmann::json::parse(R"({"name":"glow","bone":"shine","color":"ff000080","additive":true})"));

    // Skins: the image name only where it differs from the key; width and height always.
    const auto& def = file["skins"]["default"];
    EXPECT_EQ(def["coin"]["gold"],
              nlohmann::json::parse(R"({"name":"parts/coin_gold","x":1,"y":2,"width":80,"height":82})"));
    // No image was given for this attachment, so there is no name field and the key \"glow\"
    // serves as the image name too.
    EXPECT_EQ(def["glow"]["glow"], nlohmann::json::parse(R"({"rotation":45,"scaleX":1.5,"width":120,"height":120})"));
    EXPECT_EQ(file["skins"]["silver"]["coin"]["gold"]["name"], "parts/coin_silver");

    // Timelines with their keyframe keys and curves.
    const auto& spin = file["animations"]["spin"];
    const auto& rotate = spin["bones"]["body"]["rotate"];
    ASSERT_EQ(rotate.size(), 3u);
    EXPECT_FALSE(rotate[0].contains("curve"));
    EXPECT_EQ(rotate[1]["curve"], "stepped");
    EXPECT_EQ(rotate[2]["curve"], nlohmann::json::parse("[0.25,0,0.75,1]"));
    EXPECT_EQ(rotate[2]["angle"], 360);
    // The zero in x is written out, unlike the zero defaults left out of a bone.
    EXPECT_EQ(spin["bones"]["body"]["translate"][1], nlohmann::json::parse(R"({"time":1,"x":0,"y":30})"));
    // A scale keyframe keeps both factors, since the reader takes a missing one as 0.
    EXPECT_EQ(spin["bones"]["shine"]["scale"][1], nlohmann::json::parse(R"({"time":2,"x":0,"y":2})"));
    EXPECT_EQ(spin["slots"]["glow"]["color"][0]["color"], "ffffff00");
    EXPECT_EQ(spin["slots"]["glow"]["color"][1]["curve"], "stepped");
    EXPECT_EQ(spin["slots"]["coin"]["attachment"][0]["name"], "gold");
    // Hiding the attachment is written as an explicit null, so the key at 1 s stays in the
    // timeline.
    EXPECT_TRUE(spin["slots"]["coin"]["attachment"][1]["name"].is_null());
    EXPECT_TRUE(file["animations"]["idle"].is_object());
}

TEST(SkeletonWriter, TheGameReaderLoadsWhatItWrites) {
    W w;
    buildCoin(w);
    spine::SkeletonJson reader;
    // Goes through the real reader, so a misunderstanding of the format shared by the writer and
    // the JSON checks above would still be noticed.
    std::shared_ptr<spine::SkeletonData> data = reader.readSkeletonData(w.text());
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones().size(), 3u);
    const spine::BoneData* body = data->findBone("body");
    ASSERT_TRUE(body);
    // The reader turns the parent's name into a pointer to the bone held in the same data.
    EXPECT_EQ(body->parent, data->findBone("root"));
    EXPECT_DOUBLE_EQ(body->x, 10);
    EXPECT_DOUBLE_EQ(body->scaleX, 2);
    EXPECT_FALSE(data->findBone("shine")->inheritRotation);

    const spine::SlotData* glow = data->findSlot("glow");
    ASSERT_TRUE(glow);
    // Colours come back as numbers from 0 to 255, so the alpha written as 80 in hexadecimal reads
    // as 128 again.
    EXPECT_EQ(glow->r, 255);
    EXPECT_EQ(glow->g, 0);
    EXPECT_EQ(glow->a, 128);
    EXPECT_TRUE(glow->additive);
    EXPECT_EQ(data->findSlot("coin")->attachmentName, "gold");

    ASSERT_TRUE(data->defaultSkin);
    // An attachment is found by slot index and key, while its name field holds the image path,
    // here parts/coin_gold.
    const spine::RegionAttachment* gold = data->defaultSkin->getAttachment(data->findSlotIndex("coin"), "gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->name, "parts/coin_gold");
    EXPECT_DOUBLE_EQ(gold->height, 82);
    // The reader keeps the default skin apart, so the list holds only the silver one.
    ASSERT_EQ(data->skins.size(), 1u);
    EXPECT_EQ(data->skins[0]->getAttachment(data->findSlotIndex("coin"), "gold")->name, "parts/coin_silver");

    // The longest timeline (the scale keys) ends at 2 s.
    const spine::Animation* spin = data->findAnimation("spin");
    ASSERT_TRUE(spin);
    EXPECT_DOUBLE_EQ(spin->duration, 2);
    ASSERT_TRUE(data->findAnimation("idle"));
    EXPECT_DOUBLE_EQ(data->findAnimation("idle")->duration, 0);
}

TEST(SkeletonWriter, OmitsSkinsAndAnimationsItDoesNotHave) {
    W w;
    w.bone({.name = "root"});
    auto file = nlohmann::json::parse(w.text());
    // Bones and slots are always written as arrays, even when there are no slots, whereas empty
    // skins and animations are left out altogether.
    EXPECT_TRUE(file["bones"].is_array());
    EXPECT_TRUE(file["slots"].is_array());
    EXPECT_FALSE(file.contains("skins"));
    EXPECT_FALSE(file.contains("animations"));
}

TEST(SkeletonWriter, RejectsWhatTheReaderWouldRejectOrNeverFind) {
    struct Case {
        const char* what;
        // Runs on a fresh coin skeleton, which is valid by itself, so an exception can come only
        // from the misuse.
        std::function<void(W&)> misuse;
    };
    // The coin skeleton already has the bones root, body and shine and the slots coin and glow.
    // Names such as torso, head and hat are therefore unknown, while body and coin are duplicates
    // when added again. Only the first bone may lack a parent, so \"other\" would be a second
    // root.
    const Case cases[] = {
        {"parent listed later", [](W& w) { w.bone({.name = "arm", .parent = "torso"}); }},
        {"second root", [](W& w) { w.bone({.name = "other"}); }},
        {"bone twice", [](W& w) { w.bone({.name = "body", .parent = "root"}); }},
        {"slot on a missing bone", [](W& w) { w.slot({.name = "hat", .bone = "head"}); }},
        {"slot twice", [](W& w) { w.slot({.name = "coin", .bone = "body"}); }},
        {"attachment of a missing slot", [](W& w) { w.attach("default", "hat", "hat", {.width = 1, .height = 1}); }},
        {"attachment without a size", [](W& w) { w.attach("default", "coin", "other", {}); }},
        {"attachment twice", [](W& w) { w.attach("default", "coin", "gold", {.width = 1, .height = 1}); }},
        {"rotate of a missing bone",
         [](W& w) {
             w.animation("a").rotate("head", {{0, 1}});
         }},
        {"scale of a missing bone",
         [](W& w) {
             w.animation("a").scale("head", {{0, 1, 1}});
         }},
        {"colour of a missing slot",
         [](W& w) {
             w.animation("a").color("hat", {{0, Color{}}});
         }},
        {"keyframes out of order",
         [](W& w) {
             // Times must not run backwards within a timeline: 0.5 after 1 is refused.
             w.animation("a").translate("body", {{1, 0, 0}, {0.5, 0, 0}});
         }},
        {"keyframe before 0",
         [](W& w) {
             w.animation("a").rotate("body", {{-0.1, 0}});
         }},
        {"empty timeline", [](W& w) { w.animation("a").rotate("body", {}); }},
        {"unknown attachment key",
         [](W& w) {
             // The slot coin has only the key \"gold\" in its skins. The exception comes from this
             // call and not from text(), so attachments have to be added before the timelines that
             // show them.
             w.animation("a").attachment("coin", {{0, "platinum"}});
         }},
        {"setup attachment in no skin",
         [](W& w) {
             // This call alone is accepted, because the attachment could still follow. Only text()
             // can tell that no skin has \"beanie\" for this slot.
             w.slot({.name = "hat", .bone = "body", .attachment = "beanie"});
             (void)w.text();
         }},
    };
    for (const Case& c : cases) {
        W w;
        // Each case gets its own writer, so whatever a failed call leaves behind cannot affect the
        // next case.
        buildCoin(w);
        EXPECT_THROW(c.misuse(w), std::invalid_argument) << c.what;
    }
}

TEST(SkeletonWriter, AnimationsStayReachableWhileOthersAreAdded) {
    W w;
    buildCoin(w);
    // The reference is kept while 40 more animations are added. The writer's storage must not move
    // existing animations as it grows, or this reference would dangle.
    W::Animation& first = w.animation("first");
    for (int i = 0; i < 40; ++i) w.animation("more" + std::to_string(i));
    first.rotate("body", {{0, 10}});
    // Asking for a known name returns the existing animation instead of making a second one or
    // throwing.
    EXPECT_EQ(&w.animation("first"), &first);
    auto file = nlohmann::json::parse(w.text());
    // The key added through the old reference has to reach the output, which shows that the
    // reference still points at the stored animation and not at a stale copy.
    EXPECT_EQ(file["animations"]["first"]["bones"]["body"]["rotate"][0]["angle"], 10);
}

}  // namespace
}  // namespace bundlegen
