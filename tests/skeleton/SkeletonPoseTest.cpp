/*
 * Poses small skeletons with known numbers and checks the bone transforms, the drawables that
 * follow them, skins, layers and error texts. A typical test builds a Sled or parses CHAIN,
 * changes bones, slots or options, calls updateWorldTransform and reads the engine nodes
 * afterwards. That call computes the bones and then creates or updates the drawables, so a changed
 * position or colour reaches a drawable only with the next pose. The TestLoader behind a Sled
 * counts what it was asked for and what it made, which tells a reused drawable from a new one.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "TestLoader.h"
#include "engine/scene/RenderTarget.h"
#include "skeleton/runtime.h"

using namespace spine;

namespace {

const std::string DATA_DIR = std::string(SKI_TEST_SOURCE) + "/tests/skeleton/data/";

// Skeletons as the asset service sets them up: flipY on, setup pose; the arm lives in the skins.
struct Sled {
    std::shared_ptr<TestLoader> loader = std::make_shared<TestLoader>();
    std::shared_ptr<engine::Layer> layer = std::make_shared<engine::Layer>();
    std::shared_ptr<Skeleton> skeleton;

    // The order matters. Options are moved into the skeleton first, so the priority must be read
    // from skeleton->options and not from the emptied parameter. The skin goes in before
    // setToBindPose because choosing a skin when none is current fills no slots; the bind pose
    // then finds the arm's attachment through it. No drawable exists until a test poses the
    // skeleton.
    explicit Sled(SkeletonOptions options = {}, std::optional<std::string> skin = "red") {
        skeleton = std::make_shared<Skeleton>(SkeletonJson(loader).readSkeletonDataFile("sled.json", DATA_DIR));
        skeleton->flipY = true;
        skeleton->options = std::move(options);
        skeleton->priority = skeleton->options.priority;
        skeleton->addToLayer(layer);
        skeleton->setSkin(skin);
        skeleton->setToBindPose();
    }
    // A slot gets its entry at the first pose that shows an attachment in it, so this needs an
    // earlier updateWorldTransform. The entry changes when the slot's attachment does; a reference
    // taken before a skin switch still means the old drawable.
    SlotDrawable& drawable(const std::string& slot) { return *skeleton->propsBySlot.at(slot); }
};

void expectNear(engine::Vec2 actual, double x, double y) {
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

// Where the attachment's point ends up: the pivot of an image, the text node's origin of a text.
engine::Vec2 anchorOf(const SlotDrawable& drawable) {
    // An image is offset inside its bone node, so its pivot has to be carried through the whole
    // node chain. A text's prop stays at (0, 0) under its text node, and that node holds the
    // position.
    return drawable.isTextbox ? drawable.textNode->worldLoc() : drawable.prop->modelToWorld(drawable.prop->piv());
}

// The rotations add up to 90 degrees and each bone stretches a different axis, so the child ends
// with a world scale of 2 by 3. A swapped axis, a lost sign or a scale applied in the wrong order
// therefore changes the expected numbers.
const char* CHAIN = R"({
    "bones": [{"name": "root", "x": 10, "y": 20, "rotation": 30, "scaleX": 2},
              {"name": "child", "parent": "root", "x": 5, "y": 10, "rotation": 60, "scaleY": 3}],
    "slots": [{"name": "s", "bone": "child", "attachment": "a"}],
    "skins": {"default": {"s": {"a": {"x": 4, "y": 2, "width": 6, "height": 4}}}}})";

}  // namespace

TEST(BonePose, ATwoBoneChainUnderEveryFlip) {
    struct Case {
        bool flipX, flipY;
        double rootX, rootY, childX, childY;
        double m00, m01, m10, m11;
    };
    const double c30 = std::sqrt(3.0) / 2;
    // Child at (5, 10) in a root frame rotated 30 degrees and stretched 2x along its x axis.
    const double cx = 10 + 5 * 2 * c30 - 10 * 0.5;
    // With the numbers filled in, cx is 10 + 8.66 - 5 = 13.66 and cy is 20 + 5 + 8.66 = 33.66.
    const double cy = 20 + 5 * 2 * 0.5 + 10 * c30;
    // Unflipped, the child's matrix is (cos 90 * 2, -sin 90 * 3, sin 90 * 2, cos 90 * 3) = (0, -3,
    // 2, 0). flipX negates worldX and the first row, flipY negates worldY and the second row, and
    // both together negate everything.
    const Case cases[] = {
        {false, false, 10, 20, cx, cy, 0, -3, 2, 0},
        {true, false, -10, 20, -cx, cy, 0, 3, 2, 0},
        {false, true, 10, -20, cx, -cy, 0, -3, -2, 0},
        {true, true, -10, -20, -cx, -cy, 0, 3, -2, 0},
    };
    for (const Case& c : cases) {
        Skeleton skeleton(SkeletonJson().readSkeletonData(CHAIN));
        skeleton.flipX = c.flipX;
        skeleton.flipY = c.flipY;
        skeleton.updateWorldTransform();
        const Bone& root = skeleton.bones[0];
        const Bone& child = skeleton.bones[1];
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        EXPECT_DOUBLE_EQ(root.worldX, c.rootX);
        EXPECT_DOUBLE_EQ(root.worldY, c.rootY);
        EXPECT_NEAR(child.worldX, c.childX, 1e-12);
        EXPECT_NEAR(child.worldY, c.childY, 1e-12);
        // World rotation and scale are the same in all four cases: a flip shows only in the
        // position and the matrix, so code that reads these fields must apply the flip itself.
        EXPECT_DOUBLE_EQ(child.worldRotation, 90);
        EXPECT_DOUBLE_EQ(child.worldScaleX, 2);
        EXPECT_DOUBLE_EQ(child.worldScaleY, 3);
        EXPECT_NEAR(child.m00, c.m00, 1e-12);
        EXPECT_NEAR(child.m01, c.m01, 1e-12);
        EXPECT_NEAR(child.m10, c.m10, 1e-12);
        EXPECT_NEAR(child.m11, c.m11, 1e-12);
    }
}

// A bone posed again and again keeps its sine and cosine while its world rotation stays: each
// step must end exactly where a bone posed once with the same values does.
TEST(BonePose, ARepeatedPoseFollowsEveryChangeOfRotationAndScale) {
    struct Step {
        double rotation, scaleX, scaleY;
    };
    // The first three steps change only the scale, which must still reach the matrix while the
    // rotation stays. The pair -0.0 and 0 compares equal as doubles but has sines of different
    // sign, so a plain equality test on the rotation would keep the wrong zero.
    const Step steps[] = {{30, 1, 1}, {30, 2, 0.5}, {30, 1, 1}, {-45, 1, 1}, {-0.0, 1, 1}, {0, 1, 1}, {0, 3, 1}};
    BoneData data("b", nullptr);
    Bone posed(data, nullptr);
    for (const Step& step : steps) {
        // A new bone for each step has no earlier sine or cosine to reuse, which makes it the
        // reference for the bone that lives through all the steps.
        Bone fresh(data, nullptr);
        for (Bone* bone : {&posed, &fresh}) {
            bone->rotation = step.rotation;
            bone->scaleX = step.scaleX;
            bone->scaleY = step.scaleY;
            bone->updateWorldTransform(false, true);
        }
        SCOPED_TRACE(testing::Message() << "rotation " << step.rotation << " scale " << step.scaleX);
        // Bit for bit, signed zeros included.
        for (auto field : {&Bone::m00, &Bone::m01, &Bone::m10, &Bone::m11})
            EXPECT_EQ(std::bit_cast<uint64_t>(posed.*field), std::bit_cast<uint64_t>(fresh.*field));
    }
}

TEST(BonePose, BonesThatDoNotInheritKeepTheirOwnScaleAndRotation) {
    Sled sled;
    sled.skeleton->updateWorldTransform();
    const Bone& arm = sled.skeleton->bones[2];
    const Bone& flag = sled.skeleton->bones[3];
    EXPECT_DOUBLE_EQ(arm.worldRotation, 90);
    EXPECT_DOUBLE_EQ(arm.worldScaleX, 2);
    EXPECT_DOUBLE_EQ(flag.worldRotation, 10);
    EXPECT_DOUBLE_EQ(flag.worldScaleX, 1);
    EXPECT_DOUBLE_EQ(flag.worldScaleY, 1);
}

TEST(SkeletonPose, DrawablesSitWhereTheEditorPutThemRelativeToTheRootNode) {
    auto loader = std::make_shared<TestLoader>();
    Skeleton skeleton(SkeletonJson(loader).readSkeletonData(CHAIN));
    skeleton.flipY = true;
    skeleton.prop->setLoc(100, 200);
    skeleton.updateWorldTransform();
    const Bone& child = skeleton.bones[1];
    // The attachment point (4, 2) in the child's frame, by the unflipped bone matrix.
    double x = 100 + 10 + 5 * 2 * std::sqrt(3.0) / 2 - 5 - 3 * 2;
    // The matrix (0, -3, 2, 0) turns (4, 2) into (-6, 8). Added to the root node's (100, 200) and
    // the child's (13.66, 33.66), that gives about (107.66, 241.66).
    double y = 200 + 20 + 5 + 10 * std::sqrt(3.0) / 2 + 2 * 4;
    SlotDrawable& drawable = *skeleton.propsBySlot.at("s");
    expectNear(anchorOf(drawable), x, y);
    // With flipY on, worldY is already negated, so the node takes it negated once more and sits at
    // the unflipped height.
    expectNear(drawable.boneNode->loc(), child.worldX, -child.worldY);
    EXPECT_DOUBLE_EQ(drawable.boneNode->rot(), 90);
    expectNear(drawable.boneNode->scl(), 2, -3);
    // The attachment's y and the bone node's y scale are both negative, so they cancel: -2 * -3 =
    // 6, which the 90 degree turn makes the -6 in x. Changing one sign without the other would
    // mirror the image's offset.
    expectNear(drawable.prop->loc(), 4, -2);
    EXPECT_EQ(drawable.prop->parent(), drawable.boneNode);
    EXPECT_EQ(drawable.boneNode->parent(), skeleton.prop);
}

TEST(SkeletonPose, DrawablesAreMadeOnceOnTheFirstPose) {
    Sled sled;
    // Setting the skin and the bind pose only chooses attachments; it asks the loader for nothing.
    EXPECT_TRUE(sled.skeleton->props.empty());
    sled.skeleton->updateWorldTransform();
    // body, arm, glow and the text; flag has no setup attachment.
    ASSERT_EQ(sled.skeleton->props.size(), 4u);
    EXPECT_EQ(sled.loader->created, 4);
    // The second pose must reuse the four drawables. Making them again would also leave duplicates
    // in the layer, which the size check below would show.
    sled.skeleton->updateWorldTransform();
    EXPECT_EQ(sled.loader->created, 4);
    EXPECT_EQ(sled.layer->size(), 4u);
    EXPECT_EQ(sled.drawable("body").attachmentName, "body");
    EXPECT_TRUE(sled.drawable("_text-TITLE-lb").isTextbox);
    // Text boxes are also reachable by the middle part of the slot name, and that entry is the
    // same text box the drawable holds.
    EXPECT_EQ(sled.skeleton->textboxes.at("TITLE"), sled.drawable("_text-TITLE-lb").textbox);
    EXPECT_EQ(sled.skeleton->props[0], sled.skeleton->propsBySlot.at("body"));
}

TEST(SkeletonPose, PrioritiesFollowTheDrawOrderPlusTheSkeletonsPriority) {
    SkeletonOptions options;
    options.priority = 100;
    Sled sled(options);
    sled.skeleton->updateWorldTransform();
    // A drawable's priority is the skeleton's priority plus the slot's place in the draw order
    // counted from 1: body is first and gets 100 + 1, glow is third and gets 100 + 3.
    EXPECT_EQ(sled.drawable("body").prop->priority(), 101);
    EXPECT_EQ(sled.drawable("glow").prop->priority(), 103);
    EXPECT_EQ(sled.drawable("_text-TITLE-lb").prop->priority(), 104);
    // Set once: a later change of the skeleton's priority leaves made drawables alone.
    sled.skeleton->priority = 0;
    // The flag has no drawable yet, so the next pose makes one with the priority in force at that
    // time: 0 + 5 for the fifth place.
    sled.skeleton->setAttachment("flag", "flag");
    sled.skeleton->updateWorldTransform();
    EXPECT_EQ(sled.drawable("body").prop->priority(), 101);
    EXPECT_EQ(sled.drawable("flag").prop->priority(), 5);
}

TEST(SkeletonPose, ColoursArePremultipliedForImagesAndStraightForText) {
    Sled sled;
    Skeleton& skeleton = *sled.skeleton;
    skeleton.findSlot("_text-TITLE-lb")->setColor(255, 255, 255, 128);
    skeleton.updateWorldTransform();
    // The arm's red of 1 is multiplied by this alpha, about 0.502, while the half-transparent text
    // keeps its white at 1 and carries the alpha only in the last component.
    float a = 128.0f / 255.0f;
    // The arm's setup colour is FF000080.
    EXPECT_EQ(sled.drawable("arm").prop->color(), (engine::Color{a, 0, 0, a}));
    EXPECT_EQ(sled.drawable("_text-TITLE-lb").prop->color(), (engine::Color{1, 1, 1, a}));
    EXPECT_EQ(sled.drawable("body").prop->color(), (engine::Color{1, 1, 1, 1}));
}

TEST(SkeletonPose, AdditiveSlotsBlendAdditively) {
    Sled sled;
    sled.skeleton->updateWorldTransform();
    EXPECT_EQ(sled.drawable("glow").prop->blendMode(), engine::BlendMode::ADD);
    EXPECT_EQ(sled.drawable("body").prop->blendMode(), engine::BlendMode::NORMAL);
}

TEST(SkeletonPose, ZeroAlphaHidesAndTheDrawableReturnsWithTheCurrentPose) {
    Sled sled;
    Skeleton& skeleton = *sled.skeleton;
    skeleton.updateWorldTransform();
    SlotDrawable& body = sled.drawable("body");
    skeleton.findSlot("body")->a = 0;
    // The bone moves while its slot is hidden, to see whether a hidden drawable is still updated.
    skeleton.bones[1].x = 300;
    skeleton.updateWorldTransform();
    EXPECT_FALSE(body.prop->visible());
    // The node stays at the old x of 100 because a slot with zero alpha is skipped apart from
    // being hidden. The pose that shows it again also has to move it, or it would appear for a
    // frame in the wrong place.
    EXPECT_DOUBLE_EQ(body.boneNode->loc().x, 100);
    skeleton.findSlot("body")->a = 255;
    skeleton.updateWorldTransform();
    EXPECT_TRUE(body.prop->visible());
    EXPECT_DOUBLE_EQ(body.boneNode->loc().x, 300);
}

TEST(SkeletonPose, OverrideFlagsHandScaleAndColourToTheGame) {
    Sled sled;
    Skeleton& skeleton = *sled.skeleton;
    skeleton.updateWorldTransform();
    SlotDrawable& body = sled.drawable("body");
    // The flags cover the prop's own scale and colour only. The bone node above it still follows
    // the skeleton, as the 45 degree rotation below shows.
    body.sclOverride = true;
    body.colorOverride = true;
    body.prop->setScl(3, 3);
    body.prop->setColor(0.5f, 0.5f, 0.5f, 0.5f);
    skeleton.findSlot("body")->setColor(0, 0, 0, 255);
    skeleton.bones[1].rotation = 45;
    skeleton.updateWorldTransform();
    expectNear(body.prop->scl(), 3, 3);
    EXPECT_EQ(body.prop->color(), (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_DOUBLE_EQ(body.boneNode->rot(), 45);
    // Clearing the flags gives control back at the next pose, and the slot's current values
    // replace whatever the game had set: scale 1 and the opaque black given to the slot earlier.
    body.sclOverride = false;
    body.colorOverride = false;
    skeleton.updateWorldTransform();
    expectNear(body.prop->scl(), 1, 1);
    EXPECT_EQ(body.prop->color(), (engine::Color{0, 0, 0, 1}));
}

TEST(SkeletonPose, TextBoxesAreMovedThroughTheirTextNode) {
    Sled sled;
    sled.skeleton->updateWorldTransform();
    SlotDrawable& text = sled.drawable("_text-TITLE-lb");
    EXPECT_EQ(text.prop->parent(), text.textNode);
    EXPECT_EQ(text.textNode->parent(), text.boneNode);
    // The prop is at the origin of its text node, so any offset from the bone belongs to that node
    // and never to the text box itself.
    expectNear(text.prop->loc(), 0, 0);
    EXPECT_EQ(text.textbox->string(), "TITLE");
}

TEST(SkeletonPose, OptionsGiveActionsChromaAndHiddenSlots) {
    SkeletonOptions options;
    options.actions["body"].touchUpInside = [](const auto&) {};
    options.colorOverride["arm"] = {10, 20, 30};
    Sled sled(options);
    Skeleton& skeleton = *sled.skeleton;
    // Hidden slots are named before the first pose, when their drawables are made.
    skeleton.hideSlots = {"glow"};
    skeleton.updateWorldTransform();
    EXPECT_TRUE(sled.drawable("body").actions.has_value());
    EXPECT_FALSE(sled.drawable("arm").actions.has_value());

    // The override replaces the slot's red, green and blue but not its alpha, which stays at the
    // setup value of 128. The prop's colour is then premultiplied as usual: red is 10 / 255 *
    // 0.502, about 0.0197.
    Slot& arm = *skeleton.findSlot("arm");
    EXPECT_EQ(arm.colorChromaOverride, (RgbColor{10, 20, 30}));
    EXPECT_EQ(arm.r, 10);
    EXPECT_EQ(arm.b, 30);
    float a = 128.0f / 255.0f;
    EXPECT_EQ(sled.drawable("arm").prop->color(),
              (engine::Color{10 / 255.0f * a, 20 / 255.0f * a, 30 / 255.0f * a, a}));

    // A hidden slot still gets a drawable, with all four colour components at zero. Its
    // colorOverride flag keeps later poses from writing the slot's colour back over that.
    SlotDrawable& glow = sled.drawable("glow");
    EXPECT_TRUE(glow.colorOverride);
    EXPECT_EQ(glow.prop->color(), (engine::Color{0, 0, 0, 0}));
}

TEST(SkeletonPose, AFailedImageIsReportedOnceAndNeverTriedAgain) {
    Sled sled;
    // Setting this after construction is early enough, because the loader is first asked during
    // the pose.
    sled.loader->failing = {"glow"};
    testing::internal::CaptureStderr();
    sled.skeleton->updateWorldTransform();
    sled.skeleton->updateWorldTransform();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error creating image: glow\n");
    // Two poses ask four times in all, once for each slot with an attachment. The failed one is
    // counted as asked but not made.
    EXPECT_EQ(sled.loader->asked, 4);
    const RegionAttachment* glow = sled.skeleton->findSlot("glow")->attachment;
    // The failure is remembered under the attachment itself with a marker value, and that entry is
    // what stops the second pose from asking and reporting again. Code that walks images must
    // expect the marker among the real entries.
    EXPECT_EQ(sled.skeleton->images.at(glow), AttachmentLoader::FAILED);
    EXPECT_EQ(sled.skeleton->propsBySlot.count("glow"), 0u);
    EXPECT_EQ(sled.skeleton->props.size(), 3u);
}

TEST(SkeletonPose, TheBaseLoaderMakesNoDrawables) {
    // Without a loader argument the reader falls back to one that makes nothing. Bones are still
    // posed, and the attachment is reported as a failed image instead of throwing.
    Skeleton skeleton(SkeletonJson().readSkeletonData(CHAIN));
    testing::internal::CaptureStderr();
    skeleton.updateWorldTransform();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error creating image: a\n");
    EXPECT_TRUE(skeleton.props.empty());
}

TEST(SkeletonPose, DebugBonesDrawALineAndADotPerBone) {
    Sled sled;
    auto debug = std::make_shared<engine::Layer>();
    sled.skeleton->debugBones = true;
    sled.skeleton->debugLayer = debug;
    sled.skeleton->prop->setLoc(7, 9);
    // Posing twice checks that the debug shapes are reused: a line and a dot for each of the four
    // bones make 8, where new shapes on each pose would make 16.
    sled.skeleton->updateWorldTransform();
    sled.skeleton->updateWorldTransform();
    ASSERT_EQ(debug->size(), 8u);
    const Bone& body = sled.skeleton->bones[1];
    bool found = false;
    for (const auto& prop : debug->props()) {
        engine::Vec2 at = prop->loc();
        // Debug shapes lie directly in their layer and have no skeleton node as parent, so the
        // skeleton's offset (7, 9) has to be part of their own position. The y is negated for
        // flipY in the same way as for bone nodes.
        if (std::abs(at.x - (body.worldX + 7)) < 1e-9 && std::abs(at.y - (-body.worldY + 9)) < 1e-9) {
            found = true;
            EXPECT_DOUBLE_EQ(prop->rot(), body.worldRotation);
            expectNear(prop->scl(), 1, -1);
        }
    }
    EXPECT_TRUE(found);
}

TEST(Graphics, CommandsChainAndRunOnlyWhenThereAreAny) {
    auto layer = std::make_shared<engine::Layer>();
    Graphics graphics(10, 6, layer.get());
    EXPECT_EQ(graphics.prop->layer(), layer.get());
    // With no commands recorded, drawing must not reach the target at all.
    engine::NullTarget empty;
    graphics.prop->draw(empty);
    EXPECT_EQ(empty.drawCalls(), 0);

    // Each call returns the same object, which the address comparison below checks; returning a
    // copy would record the later commands elsewhere. The pen colour only sets state, so the line
    // and the circle account for the two draw calls.
    Graphics& chained = graphics.setPenColor(1, 0, 0).drawLine(0, 0, 10, 1).fillCircle();
    EXPECT_EQ(&chained, &graphics);
    engine::NullTarget target;
    graphics.prop->draw(target);
    EXPECT_EQ(target.drawCalls(), 2);
    EXPECT_EQ(graphics.prop->deck()->bounds().width(), 10);
}

TEST(Skins, TheDefaultSkinAnswersFirst) {
    // Both skins have an entry for "k" and only the fancy one has "only", so the names that come
    // back tell which skin answered.
    auto data = SkeletonJson().readSkeletonData(R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b"}],
        "skins": {"default": {"s": {"k": {"name": "plain", "width": 1, "height": 1}}},
                  "fancy": {"s": {"k": {"name": "fancy", "width": 1, "height": 1},
                                  "only": {"name": "only", "width": 1, "height": 1}}}}})");
    Skeleton skeleton(data);
    skeleton.setSkin("fancy");
    // The current skin is asked only when the default skin has no entry, so a skin cannot replace
    // a default attachment under the same key.
    EXPECT_EQ(skeleton.getAttachment("s", "k")->name, "plain");
    EXPECT_EQ(skeleton.getAttachment("s", "only")->name, "only");
    EXPECT_EQ(skeleton.getAttachment("s", "none"), nullptr);
    // Clearing the skin leaves the default skin alone to answer, so "only" is no longer found.
    skeleton.setSkin(std::nullopt);
    EXPECT_EQ(skeleton.skin, nullptr);
    EXPECT_EQ(skeleton.getAttachment("s", "only"), nullptr);
}

TEST(Skins, SwitchingSetsEverySlotTheOldSkinHadAnEntryFor) {
    Sled sled({}, std::nullopt);
    Skeleton& skeleton = *sled.skeleton;
    Slot& arm = *skeleton.findSlot("arm");
    Slot& body = *skeleton.findSlot("body");
    // No skin current: slots resolve the new skin's attachments on their own.
    EXPECT_EQ(arm.attachment, nullptr);
    skeleton.setSkin("red");
    EXPECT_EQ(arm.attachment, nullptr);
    skeleton.setToBindPose();
    ASSERT_NE(arm.attachment, nullptr);
    EXPECT_EQ(arm.attachment->name, "parts/arm");

    // A name that no skin knows empties the slot without an error.
    skeleton.setAttachment("arm", "missing");
    EXPECT_EQ(arm.attachment, nullptr);
    // The arm is filled although it was empty: the switch goes by the entries of the outgoing
    // skin, here red's entry for the arm, and not by what the slot shows at the moment.
    skeleton.setSkin("blue");
    EXPECT_EQ(arm.attachment->name, "parts/arm-blue");
    // blue's body entry has no counterpart in red, and the default skin's body stays.
    EXPECT_EQ(body.attachment->name, "body");
    skeleton.setSkin("red");
    EXPECT_EQ(arm.attachment->name, "parts/arm");
    EXPECT_EQ(body.attachment->name, "body");
}

TEST(Skins, ChangingAnAttachmentHidesTheOldDrawable) {
    Sled sled;
    Skeleton& skeleton = *sled.skeleton;
    skeleton.updateWorldTransform();
    // This copy keeps hold of red's drawable, because the slot's entry in propsBySlot points to
    // another one after the switch.
    auto red = sled.skeleton->propsBySlot.at("arm");
    skeleton.setSkin("blue");
    // The old drawable is hidden at the switch itself, before any pose, while its replacement is
    // made only by the next one.
    EXPECT_FALSE(red->prop->visible());
    skeleton.updateWorldTransform();
    auto blue = sled.skeleton->propsBySlot.at("arm");
    EXPECT_NE(blue, red);
    EXPECT_TRUE(blue->prop->visible());
    EXPECT_EQ(blue->attachmentName, "parts/arm-blue");
    skeleton.setSkin("red");
    skeleton.updateWorldTransform();
    EXPECT_TRUE(red->prop->visible());
    EXPECT_FALSE(blue->prop->visible());
    // Four drawables from the first pose plus blue's arm make five. Going back to red shows the
    // drawable made earlier and asks for no new one.
    EXPECT_EQ(sled.loader->created, 5);
}

TEST(Skins, ErrorsNameWhatIsMissing) {
    Sled sled;
    Skeleton& skeleton = *sled.skeleton;
    auto errorOf = [](const std::function<void()>& call) -> std::string {
        try {
            call();
        } catch (const SkeletonError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(errorOf([&] { skeleton.setSkin("green"); }), "Skin not found: green");
    // The default skin exists in the data but cannot be chosen by name; std::nullopt is the way
    // back to it.
    EXPECT_EQ(errorOf([&] { skeleton.setSkin("default"); }), "Skin not found: default");
    EXPECT_EQ(errorOf([&] { skeleton.getAttachment("leg", "leg"); }), "Slot not found: leg");
    EXPECT_EQ(errorOf([&] { skeleton.setAttachment("leg", "leg"); }), "Slot not found: leg");
    // findSlot reports an unknown slot with null where the attachment calls throw, so its callers
    // have to check the result.
    EXPECT_EQ(skeleton.findSlot("leg"), nullptr);
}

TEST(SkeletonLayers, DrawablesMoveWithTheSkeletonBetweenLayers) {
    Sled sled;
    sled.skeleton->updateWorldTransform();
    sled.skeleton->removeFromLayer();
    EXPECT_EQ(sled.layer->size(), 0u);
    // Leaving the layer takes the drawables out but keeps the skeleton's reference to it, so a
    // null check on layer does not tell whether the skeleton is shown.
    EXPECT_EQ(sled.skeleton->layer.lock(), sled.layer);
    auto other = std::make_shared<engine::Layer>();
    sled.skeleton->addToLayer(other);
    EXPECT_EQ(other->size(), 4u);
    for (const auto& drawable : sled.skeleton->props) EXPECT_EQ(drawable->prop->layer(), other.get());
    // A drawable made after the move must join the new layer too, which brings its count from four
    // to five.
    sled.skeleton->setAttachment("flag", "flag");
    sled.skeleton->updateWorldTransform();
    EXPECT_EQ(other->size(), 5u);
}
