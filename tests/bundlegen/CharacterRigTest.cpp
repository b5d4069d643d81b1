#include "tools/bundlegen/characters/CharacterRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "skeleton/Animation.h"
#include "skeleton/Bone.h"
#include "skeleton/BoneData.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/Skin.h"
#include "skeleton/Slot.h"
#include "tools/bundlegen/characters/CharacterKit.h"

namespace bundlegen {
namespace {

constexpr double DEG = std::numbers::pi / 180;

// Reads the rig's file with the game's reader and poses the bones (editor frame, y up).
struct Posed {
    std::shared_ptr<spine::SkeletonData> data;
    std::unique_ptr<spine::Skeleton> skeleton;

    explicit Posed(const std::string& text) {
        data = spine::SkeletonJson().readSkeletonData(text);
        skeleton = std::make_unique<spine::Skeleton>(data);
        skeleton->setToBindPose();
    }
    void at(const std::string& animation, double time) {
        skeleton->setToBindPose();
        data->findAnimation(animation)->apply(*skeleton, time, false);
    }
    spine::Bone& bone(const std::string& name) {
        for (spine::Bone& b : skeleton->bones) b.updateWorldTransform(false, false);
        return skeleton->bones.at(data->findBoneIndex(name) - 1);
    }
};

// A small arm: shoulder, forearm turned at the elbow, and a hand that keeps its own angle.
AssetEntry entry() {
    AssetEntry e;
    e.kind = "skeleton";
    e.path = "spine/test/arm.json";
    return e;
}

void buildArm(CharacterRig& rig) {
    rig.bone("root", "", {0, 0});
    rig.boneTo("upper", "root", {10, 20}, {60, -30});
    rig.boneTo("lower", "upper", {60, -30}, {100, -30});
    rig.bone("hand", "lower", {100, -30}, 15, false);
}

TEST(CharacterRig, PartsShowWhereTheyWerePaintedAndUpright) {
    const AssetEntry e = entry();
    CharacterRig rig(ArtRequest{e, 1.0}, 1.0);
    buildArm(rig);
    struct Case {
        const char* bone;
        Box box;
    };
    const Case cases[] = {{"root", {-20, -10, 20, 10}},
                          {"upper", {20, -20, 50, 10}},
                          {"lower", {70, -50, 110, -20}},
                          {"hand", {95, -60, 125, -35}}};
    for (const Case& c : cases) rig.part(std::string("p_") + c.bone, c.bone, c.bone, c.box, [](Painter&) {});
    SkeletonArt art = rig.finish();
    Posed posed(art.text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        spine::Bone& b = posed.bone(c.bone);
        int slot = posed.data->findSlotIndex(std::string("p_") + c.bone);
        const spine::RegionAttachment* a = posed.data->defaultSkin->getAttachment(slot, std::string("p_") + c.bone);
        ASSERT_NE(a, nullptr);
        // The attachment's centre, carried by its bone, is the painted box's centre (y up).
        double x = a->x * b.m00 + a->y * b.m01 + b.worldX;
        double y = a->x * b.m10 + a->y * b.m11 + b.worldY;
        EXPECT_NEAR(x, c.box.centre().x, 0.02);
        EXPECT_NEAR(y, -c.box.centre().y, 0.02);
        EXPECT_NEAR(std::remainder(b.worldRotation + a->rotation, 360), 0, 0.02);
        EXPECT_DOUBLE_EQ(a->width, c.box.width());
        EXPECT_DOUBLE_EQ(a->height, c.box.height());
        EXPECT_TRUE(art.images.count("spine/test/" + std::string(c.bone) + ".png"));
    }
}

TEST(CharacterRig, PosesPutTheBonesWhereAsked) {
    const AssetEntry e = entry();
    CharacterRig rig(ArtRequest{e, 1.0}, 1.0);
    buildArm(rig);
    rig.keyPoses("reach", {{0, {}},
                           {1, {{"upper", {.angle = -40}}, {"lower", {.turn = 25}}, {"hand", {.angle = 80}}}},
                           {2, {{"root", {.at = Point{30, -12}}}, {"upper", {.at = Point{0, 0}, .angle = 170}}}}});
    Posed posed(rig.finish().text);

    posed.at("reach", 1);
    EXPECT_NEAR(posed.bone("upper").worldRotation, -40, 0.02);
    // Turned relative to its setup angle at the elbow (45 degrees less than the upper arm).
    EXPECT_NEAR(posed.bone("lower").worldRotation, -40 - 45 + 25, 0.02);
    // Its own angle, whatever the arm does.
    EXPECT_NEAR(posed.bone("hand").worldRotation, 80, 0.02);

    posed.at("reach", 2);
    EXPECT_NEAR(posed.bone("root").worldX, 30, 0.02);
    EXPECT_NEAR(posed.bone("root").worldY, 12, 0.02);
    EXPECT_NEAR(posed.bone("upper").worldX, 0, 0.02);
    EXPECT_NEAR(posed.bone("upper").worldY, 0, 0.02);
    EXPECT_NEAR(std::remainder(posed.bone("upper").worldRotation - 170, 360), 0, 0.02);
    // Left out of the key: back in its setup place relative to its parent.
    double length = std::hypot(50, 50);
    EXPECT_NEAR(posed.bone("lower").worldX, length * std::cos(170 * DEG), 0.05);
    EXPECT_NEAR(posed.bone("lower").worldY, length * std::sin(170 * DEG), 0.05);

    posed.at("reach", 0);
    EXPECT_NEAR(posed.bone("lower").worldX, 60, 0.02);
    EXPECT_NEAR(posed.bone("lower").worldY, 30, 0.02);
}

TEST(CharacterRig, LoopsEndOnTheirFirstKey) {
    const AssetEntry e = entry();
    CharacterRig rig(ArtRequest{e, 1.0}, 1.0);
    buildArm(rig);
    rig.loopPoses("swing", 0.8, 5, [](double phase) {
        // Deliberately not periodic: the loop must close anyway.
        return CharacterRig::Pose{{"upper", {.turn = 100 * phase}}, {"root", {.shift = Point{phase * 10, 0}}}};
    });
    auto file = nlohmann::json::parse(rig.finish().text);
    for (const char* bone : {"upper", "root"}) {
        for (const char* kind : {"rotate", "translate"}) {
            const auto& keys = file["animations"]["swing"]["bones"][bone];
            if (!keys.contains(kind)) continue;
            const auto& k = keys[kind];
            ASSERT_EQ(k.size(), 6u) << bone << " " << kind;
            EXPECT_EQ(k.front()["time"], 0);
            EXPECT_DOUBLE_EQ(k.back()["time"].get<double>(), 0.8);
            for (const char* value : {"angle", "x", "y"})
                if (k.front().contains(value)) {
                    EXPECT_EQ(k.front()[value], k.back()[value]) << bone << " " << value;
                }
        }
    }
}

TEST(CharacterRig, OutlinesKeepTheirWidthOnScreen) {
    const AssetEntry e = entry();
    // Twice the scale on screen, half the width in art units.
    EXPECT_DOUBLE_EQ(CharacterRig(ArtRequest{e, 0.5}, 1.0).line(), CharacterRig::OUTLINE_PIXELS / 0.5);
    EXPECT_DOUBLE_EQ(CharacterRig(ArtRequest{e, 0.5}, 2.0).line(), CharacterRig::OUTLINE_PIXELS / 1.0);
}

TEST(CharacterKit, ReachKeepsTheLimbLengthsAndBendsToTheAskedSide) {
    struct Case {
        Point root, end;
        double l1, l2, bend;
    };
    const Case cases[] = {{{0, 0}, {0, 150}, 100, 90, -1},
                          {{0, 0}, {0, 150}, 100, 90, 1},
                          {{10, -20}, {120, 40}, 70, 60, 1},
                          {{0, 0}, {500, 0}, 100, 90, 1}};
    for (const Case& c : cases) {
        Point joint = CharacterKit::reach(c.root, c.end, c.l1, c.l2, c.bend);
        EXPECT_NEAR(std::hypot(joint.x - c.root.x, joint.y - c.root.y), c.l1, 1e-6);
        double toEnd = std::hypot(c.end.x - c.root.x, c.end.y - c.root.y);
        if (toEnd < c.l1 + c.l2) {
            EXPECT_NEAR(std::hypot(joint.x - c.end.x, joint.y - c.end.y), c.l2, 1e-6);
            // The side of root→end the joint lies on (y down: positive cross is to the right).
            double cross = (c.end.x - c.root.x) * (joint.y - c.root.y) - (c.end.y - c.root.y) * (joint.x - c.root.x);
            EXPECT_GT(cross * c.bend, 0);
        } else {
            // Out of reach: stretched (all but) straight towards the end.
            EXPECT_NEAR(joint.y, 0, c.l1 * 0.05);
            EXPECT_GT(joint.x, 0);
        }
    }
    // A leg going down with bend -1 has its knee in front, to the right.
    EXPECT_GT(CharacterKit::reach({0, 0}, {0, 150}, 100, 90, -1).x, 0);
}

}  // namespace
}  // namespace bundlegen
