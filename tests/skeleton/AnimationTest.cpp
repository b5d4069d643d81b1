/*
 * Loads small skeletons from JSON text, poses them with an animation at chosen times and compares
 * bones and slots with values worked out by hand. The keyframe search and the curve table are
 * tested directly first, since the timelines rest on them; the timeline kinds, looping, the value
 * cache and shared key times follow. Applying sets the full keyed pose, while mixing moves part of
 * the way from the current one. The pose stays in the skeleton between calls, so the order of
 * steps within a test matters wherever a blend or a rotation starts from what the last step left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "skeleton/runtime.h"

using namespace spine;
using CurveTimeline = Animation::CurveTimeline;

namespace {

// One bone "b" with setup rotation 0, x 5, scale 2 by 1, and one slot "s" on it.
const char* BASE = R"({
    "bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 5, "scaleX": 2}],
    "slots": [{"name": "s", "bone": "b", "attachment": "a"}],
    "skins": {"default": {"s": {"a": {"width": 1, "height": 1}, "c": {"width": 2, "height": 2}}}},
    "animations": {%s}})";

// The argument is the inside of the animations object, such as a quoted name and its body. It
// replaces the two characters of the placeholder as plain text, with no formatting involved.
std::shared_ptr<Skeleton> skeletonWith(const std::string& animations) {
    std::string text = BASE;
    text.replace(text.find("%s"), 2, animations);
    return std::make_shared<Skeleton>(SkeletonJson().readSkeletonData(text));
}

// Bones keep the order of the JSON list, so index 0 is the root.
Bone& boneB(Skeleton& skeleton) { return skeleton.bones[1]; }

}  // namespace

TEST(KeyframeSearch, FindsTheFirstKeyframeAfterTheTime) {
    std::vector<double> four{0, 1, 2, 3};
    struct Case {
        double time;
        int expected;
    };
    // A time equal to a keyframe counts as past it: 1 gives index 2, not 1. The times tried lie
    // from the first keyframe up to just before the last.
    for (Case c : {Case{0, 1}, Case{0.5, 1}, Case{1, 2}, Case{1.5, 2}, Case{2, 3}, Case{2.99, 3}})
        EXPECT_EQ(CurveTimeline::binarySearch(four, c.time, 1), c.expected) << c.time;
    std::vector<double> two{0, 7};
    EXPECT_EQ(CurveTimeline::binarySearch(two, 0.5, 1), 1);
    // Stride 3: positions are multiples of 3.
    std::vector<double> strided{0, 9, 9, 1, 9, 9, 2, 9, 9, 4, 9, 9, 8, 9, 9};
    // The nines stand where a timeline keeps its values, so a search that read them as times would
    // go wrong. Time 3 lies between the keyframes at positions 6 (time 2) and 9 (time 4), which
    // gives 9.
    for (Case c : {Case{0.1, 3}, Case{1, 6}, Case{3, 9}, Case{4, 12}, Case{7.9, 12}})
        EXPECT_EQ(CurveTimeline::binarySearch(strided, c.time, 3), c.expected) << c.time;
}

TEST(KeyframeSearch, ATimeOnAKeyframeStartsTheSegmentAfterIt) {
    // Keyframe 0 is stepped: reading the segment before 1 s would give 0.
    auto skeleton = skeletonWith(R"("x": {"bones": {"b": {"translate": [
        {"time": 0, "x": 0, "curve": "stepped"}, {"time": 1, "x": 10}, {"time": 2, "x": 20}, {"time": 3, "x": 30}]}}})");
    // At 1 s the segment from 1 to 2 s is used at zero percent, which gives 10 on top of the setup
    // x of 5.
    skeleton->data->findAnimation("x")->apply(*skeleton, 1, false);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).x, 5 + 10);
    skeleton->data->findAnimation("x")->apply(*skeleton, 1.25, false);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).x, 5 + 12.5);
}

TEST(Curves, LinearSteppedAndBezier) {
    Animation::RotateTimeline timeline(3);
    // A keyframe whose curve was never set is linear, so the percent comes back unchanged.
    EXPECT_EQ(timeline.getCurvePercent(0, 0.3), 0.3);
    timeline.setStepped(0);
    EXPECT_EQ(timeline.curves[0], CurveTimeline::STEPPED);
    EXPECT_EQ(timeline.getCurvePercent(0, 0.99), 0);

    // Each keyframe has six numbers in the curve table, so those of keyframe 1 start at index 6.
    timeline.setCurve(1, 0.25, 0, 0.75, 1);
    // These are forward differences in x and y for steps of 0.1 in the curve parameter: the first
    // step, its change, and the change of that change. The first x step is 0.082 and the second
    // 0.082 + 0.012 = 0.094, which puts the second sample at x 0.176.
    const double expected[] = {0.082, 0.028, 0.012, 0.048, -0.003, -0.012};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(timeline.curves[6 + i], expected[i], 1e-15) << i;
    // The first sample is the curve point at parameter 0.1, (0.082, 0.028).
    EXPECT_NEAR(timeline.getCurvePercent(1, 0.082), 0.028, 1e-12);
    // Between samples the curve is a straight line. Halfway from (0, 0) to (0.082, 0.028) in x is
    // 0.041, so y is 0.014.
    EXPECT_NEAR(timeline.getCurvePercent(1, 0.041), 0.014, 1e-12);
    // This curve is symmetric about its middle, so half the time gives half the way.
    EXPECT_NEAR(timeline.getCurvePercent(1, 0.5), 0.5, 1e-12);
    // Past the ninth sample (0.918, 0.972) the last piece runs to (1, 1).
    EXPECT_NEAR(timeline.getCurvePercent(1, 0.99), 0.972 + 0.028 * (0.99 - 0.918) / 0.082, 1e-12);
    // Setting keyframes 0 and 1 leaves the entry of keyframe 2 linear.
    EXPECT_EQ(timeline.getCurvePercent(2, 0.4), 0.4);
}

TEST(Curves, TheIdentityBezierMapsEveryPercentToItself) {
    Animation::TranslateTimeline timeline(2);
    // With both control points on the diagonal, x and y get the same differences and every sample
    // has x equal to y. The tolerance allows for rounding as the steps are summed.
    timeline.setCurve(0, 0, 0, 1, 1);
    for (int i = 0; i <= 100; ++i) EXPECT_NEAR(timeline.getCurvePercent(0, i / 100.0), i / 100.0, 1e-12) << i;
}

TEST(Curves, ASteppedKeyframeHoldsUntilTheNextOne) {
    auto skeleton = skeletonWith(R"("x": {"bones": {"b": {"rotate": [
        {"time": 0, "angle": 30, "curve": "stepped"}, {"time": 1, "angle": 60}]}}})");
    const Animation& x = *skeleton->data->findAnimation("x");
    // Just before the second keyframe the value is still the first one's, with no blend towards
    // 60.
    x.apply(*skeleton, 0.99, false);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).rotation, 30);
    x.apply(*skeleton, 1, false);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).rotation, 60);
}

TEST(RotateTimeline, TurnsTheShortWayThroughZero) {
    auto skeleton = skeletonWith(R"("x": {"bones": {"b": {"rotate": [
        {"time": 0, "angle": 350}, {"time": 1, "angle": 10}]}}})");
    boneB(*skeleton).rotation = 350;
    // From 350 to 10 is -340, which wraps to +20, so halfway the keyed angle is 360. The bone
    // turns by 10 from 350 and its rotation is left at 360 rather than brought back to 0. The long
    // way round would have keyed 180.
    skeleton->data->findAnimation("x")->apply(*skeleton, 0.5, false);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).rotation, 360);
}

TEST(RotateTimeline, AnglesWrapByWholeTurnsAtAnyMagnitude) {
    // After the last keyframe, from rotation 0 the bone turns by the wrapped keyed angle.
    const struct {
        double angle, rotation;
    } cases[] = {
        {540, 180}, {-540, -180}, {4140, 180},   {-4140, -180}, {3780, 180},
        {3601, 1},  {7300, 100},  {-7300, -100}, {181, -179},   {-181, 179},
    };
    // The wrapped turn lies from -180 to 180, and both ends can occur: 540 gives 180 and -540
    // gives -180. Large angles lose several turns at once, as in 4140 - 11 * 360 = 180, so taking
    // off a single turn would not be enough. Just past the half turn the direction flips: 181
    // becomes -179.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        // A new skeleton for each case makes the bone start from rotation 0. Its single keyframe
        // at time 0 puts time 1 after the last keyframe.
        auto skeleton = skeletonWith(R"("x": {"bones": {"b": {"rotate": [{"time": 0, "angle": )" +
                                     std::to_string(c.angle) + "}]}}}");
        skeleton->data->findAnimation("x")->apply(*skeleton, 1, false);
        EXPECT_DOUBLE_EQ(boneB(*skeleton).rotation, c.rotation);
    }
}

TEST(RotateTimeline, BlendsTowardsTheKeyedAngleByAlpha) {
    auto skeleton = skeletonWith(R"("x": {"bones": {"b": {"rotate": [
        {"time": 0, "angle": 0}, {"time": 1, "angle": 100}]}}})");
    const Animation& x = *skeleton->data->findAnimation("x");
    // The keyed angle at 0.5 s is 50, and half of the way there from 0 is 25.
    x.mix(*skeleton, 0.5, false, 0.5);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).rotation, 25);
    // After the last keyframe, from 170 to 100 + 360k the short way is -70.
    boneB(*skeleton).rotation = 170;
    // Half of the -70 turn is added to 170, which gives 135.
    x.mix(*skeleton, 4, false, 0.5);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).rotation, 135);
    boneB(*skeleton).rotation = -170;
    // From -170 to 100 is 270, which wraps to -90, so the bone ends at -260. That is the same
    // direction as 100, reached the short way.
    x.apply(*skeleton, 4, false);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).rotation, -260);
}

TEST(TranslateAndScaleTimelines, AreRelativeToTheSetupPose) {
    auto skeleton = skeletonWith(R"("x": {"bones": {"b": {
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 10, "y": -20}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 0.5}]}}})");
    const Animation& x = *skeleton->data->findAnimation("x");
    Bone& b = boneB(*skeleton);
    x.apply(*skeleton, 0, false);
    EXPECT_DOUBLE_EQ(b.x, 5);
    EXPECT_DOUBLE_EQ(b.y, 0);
    EXPECT_DOUBLE_EQ(b.scaleX, 2);
    EXPECT_DOUBLE_EQ(b.scaleY, 1);
    // Halfway, the keyed move of 5 and -10 is added to the setup position. Scale is added as well,
    // as keyed minus 1: the keyed 2 on a setup of 2 gives 2 + 2 - 1 = 3, where multiplying would
    // give 4.
    x.apply(*skeleton, 1, false);
    EXPECT_DOUBLE_EQ(b.x, 10);
    EXPECT_DOUBLE_EQ(b.y, -10);
    EXPECT_DOUBLE_EQ(b.scaleX, 3);
    EXPECT_DOUBLE_EQ(b.scaleY, 0.75);
    // Past the last keyframe its values hold: 5 + 10 for x and 2 + 3 - 1 for the x scale.
    x.apply(*skeleton, 9, false);
    EXPECT_DOUBLE_EQ(b.x, 15);
    EXPECT_DOUBLE_EQ(b.scaleX, 4);
    EXPECT_DOUBLE_EQ(b.scaleY, 0.5);
    b.x = 0;
    // Mixing starts from the bone's current x, not from its setup x: a quarter of the way from 0
    // to 15 is 3.75.
    x.mix(*skeleton, 9, false, 0.25);
    EXPECT_DOUBLE_EQ(b.x, 3.75);
}

TEST(Timelines, ChangeNothingBeforeTheirFirstKeyframe) {
    auto skeleton = skeletonWith(R"("x": {
        "bones": {"b": {"rotate": [{"time": 0.5, "angle": 10}, {"time": 1, "angle": 20}],
                        "translate": [{"time": 0.5, "x": 10}], "scale": [{"time": 0.5, "x": 9}]}},
        "slots": {"s": {"color": [{"time": 0.5, "color": "00000000"}], "attachment": [{"time": 0.5, "name": null}]}}})");
    // Each timeline here begins at 0.5 s, so at 0.2 s the setup values must remain, including the
    // full alpha of 255 and the attachment.
    skeleton->data->findAnimation("x")->apply(*skeleton, 0.2, false);
    Bone& b = boneB(*skeleton);
    EXPECT_EQ(b.rotation, 0);
    EXPECT_EQ(b.x, 5);
    EXPECT_EQ(b.scaleX, 2);
    EXPECT_EQ(skeleton->slots[0].a, 255);
    EXPECT_NE(skeleton->slots[0].attachment, nullptr);
}

TEST(Animation, LoopingWrapsTheTimeAndOneShotsHoldTheLastPose) {
    auto skeleton = skeletonWith(R"("x": {"bones": {"b": {"translate": [
        {"time": 0, "x": 0}, {"time": 2, "x": 20}]}}})");
    const Animation& x = *skeleton->data->findAnimation("x");
    // The duration comes from the last keyframe, and looping wraps by it.
    ASSERT_EQ(x.duration, 2);
    // Time 5 wraps to 1 in a loop of 2 s, which is halfway between the keys.
    x.apply(*skeleton, 5, true);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).x, 5 + 10);
    x.apply(*skeleton, 5, false);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).x, 5 + 20);
    // A negative time wraps into the loop from its end: -0.5 becomes 1.5, which keys 15.
    x.apply(*skeleton, -0.5, true);
    EXPECT_DOUBLE_EQ(boneB(*skeleton).x, 5 + 15);
}

TEST(ColorTimeline, WritesTheKeyedColourWhateverTheWeight) {
    auto skeleton = skeletonWith(R"("x": {"slots": {"s": {"color": [
        {"time": 0, "color": "00000000"}, {"time": 1, "color": "FF8040C8"}]}}})");
    const Animation& x = *skeleton->data->findAnimation("x");
    Slot& s = skeleton->slots[0];
    // Channels run from 0 to 255, and the last keyframe is 255, 128, 64, 200. Halfway from zero
    // gives the halves below. Had the weight of 0.1 counted, they would be pulled towards the
    // slot's former colour.
    x.mix(*skeleton, 0.5, false, 0.1);
    EXPECT_DOUBLE_EQ(s.r, 127.5);
    EXPECT_DOUBLE_EQ(s.g, 64);
    EXPECT_DOUBLE_EQ(s.b, 32);
    EXPECT_DOUBLE_EQ(s.a, 100);
    x.mix(*skeleton, 3, false, 0.1);
    EXPECT_EQ(s.r, 255);
    EXPECT_EQ(s.a, 200);
}

TEST(AttachmentTimeline, SetsTheKeyedAttachmentAndNullClearsIt) {
    auto skeleton = skeletonWith(R"("x": {"slots": {"s": {"attachment": [
        {"time": 0, "name": "c"}, {"time": 1, "name": null}, {"time": 2, "name": "a"}, {"time": 3, "name": "zz"}]},
        "ghost": {"attachment": [{"time": 0, "name": "a"}]}}})");
    // The animation also keys a slot named ghost that the skeleton does not have; loading and
    // applying must carry on without it.
    const Animation& x = *skeleton->data->findAnimation("x");
    Slot& s = skeleton->slots[0];
    const Skin& skin = *skeleton->data->defaultSkin;
    x.apply(*skeleton, 0.5, false);
    // Skins number slots from 1, so slot index 0 is looked up as 1. Attachments are not blended:
    // the key at 0 s holds until the one at 1 s.
    EXPECT_EQ(s.attachment, skin.getAttachment(1, "c"));
    x.apply(*skeleton, 1, false);
    EXPECT_EQ(s.attachment, nullptr);
    x.apply(*skeleton, 2.5, false);
    EXPECT_EQ(s.attachment, skin.getAttachment(1, "a"));
    // A key no skin has leaves the slot empty.
    x.apply(*skeleton, 3, false);
    EXPECT_EQ(s.attachment, nullptr);
}

// Keys are looked up once at load; applying must still ask the default skin first and the
// skeleton's current skin next, and a skeleton of other data finds its own slot by name.
TEST(AttachmentTimeline, FindsTheKeyInTheDefaultSkinThenTheCurrentOne) {
    const char* text = R"({
        "bones": [{"name": "root"}],
        "slots": [{"name": "pad", "bone": "root"}, {"name": "s", "bone": "root"}],
        "skins": {"default": {"s": {"both": {"width": 1, "height": 1}}},
                  "red": {"s": {"both": {"width": 2, "height": 2}, "own": {"width": 3, "height": 3}}},
                  "blue": {"s": {"own": {"width": 4, "height": 4}}}},
        "animations": {"x": {"slots": {"s": {"attachment": [{"time": 0, "name": "own"}, {"time": 1, "name": "both"}]}}}}})";
    auto data = SkeletonJson().readSkeletonData(text);
    const Animation& x = *data->findAnimation("x");
    struct Case {
        std::optional<std::string> skin;
        double time;
        const char* expectedSkin;  // nullptr: no attachment
        const char* key;
    };
    // Only the red and blue skins have the key "own", so with no skin set the slot stays empty.
    // The key "both" is in the default skin and in red, and the default one must win even while
    // red is set.
    const Case cases[] = {{std::nullopt, 0.5, nullptr, "own"},
                          {"red", 0.5, "red", "own"},
                          {"blue", 0.5, "blue", "own"},
                          {"red", 1.5, "default", "both"},
                          {std::nullopt, 1.5, "default", "both"}};
    for (const Case& c : cases) {
        // Each case gets its own skeleton over the same data, so neither the skin nor the
        // attachment of an earlier case can show through.
        Skeleton skeleton(data);
        skeleton.setSkin(c.skin);
        x.apply(skeleton, c.time, false);
        SCOPED_TRACE(testing::Message() << c.skin.value_or("none") << " at " << c.time);
        const Skin* expectedSkin = !c.expectedSkin                            ? nullptr
                                   : std::string(c.expectedSkin) == "default" ? data->defaultSkin.get()
                                                                              : data->findSkin(c.expectedSkin);
        // The pointers are compared, which tells apart attachments that share a key but belong to
        // different skins. The slot at index 1 has number 2 in the skins.
        EXPECT_EQ(skeleton.slots[1].attachment, expectedSkin ? expectedSkin->getAttachment(2, c.key) : nullptr);
    }
    // The same animation on a skeleton whose data has the slot first.
    auto other = SkeletonJson().readSkeletonData(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"s": {"own": {"width": 5, "height": 5}}}}})");
    Skeleton foreign(other);
    // The animation was loaded with slot "s" second, but here it is first. The result must also
    // come from this skeleton's own skin, not from the data the animation was loaded with.
    x.apply(foreign, 0.5, false);
    EXPECT_EQ(foreign.slots[0].attachment, other->defaultSkin->getAttachment(1, "own"));
}

TEST(ValueCache, ReusesTheBlendedValueOfATimeBucket) {
    auto skeleton = skeletonWith(R"("x": {"bones": {"b": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 100}]}},
        "slots": {"s": {"color": [{"time": 0, "color": "00000000"}, {"time": 1, "color": "FFFFFFFF"}]}}})");
    const Animation& x = *skeleton->data->findAnimation("x");
    skeleton->animationCache = true;
    // Ten buckets a second put 0.51 and 0.58 in the same bucket and 0.61 in the next.
    skeleton->cachePerSecond = 10;
    Bone& b = boneB(*skeleton);
    b.x = 0;
    // The keyed x is 5 + 51 = 56, and half of the way there from 0 is 28. It is this blended
    // result that the bucket keeps, not the keyed 56.
    x.mix(*skeleton, 0.51, false, 0.5);
    double stored = b.x;
    EXPECT_DOUBLE_EQ(stored, (5 + 51) * 0.5);
    // Same bucket: the stored value is written, whatever the time, alpha and current value.
    b.x = 1000;
    x.mix(*skeleton, 0.58, false, 1);
    EXPECT_DOUBLE_EQ(b.x, stored);
    // Colours are cached too: the slot still shows the value for 0.51 although the time is now
    // 0.58.
    EXPECT_DOUBLE_EQ(skeleton->slots[0].r, 255 * 0.51);
    // A new bucket is worked out afresh, with this call's own time and weight.
    x.mix(*skeleton, 0.61, false, 1);
    EXPECT_DOUBLE_EQ(b.x, 5 + 61);
    // Without the skeleton's consent the cache is not read.
    skeleton->animationCache = false;
    // The bucket still holds 28 for this time, so getting 63 shows that it was passed over.
    x.apply(*skeleton, 0.58, false);
    EXPECT_DOUBLE_EQ(b.x, 5 + 58);
}

// Bones "p" and "q" keyed on the same times and curves share one segment search; "r" is keyed
// on the same times with another curve, "t" on other times, and the slot's colour on the
// shared ones. Applying the animation must give, bit for bit, what applying each timeline on
// its own gives, at times before, between, on and after the keys, blended and not.
TEST(Animation, TimelinesThatShareTheirKeyTimesGiveWhatEachGivesAlone) {
    const char* text = R"({
        "bones": [{"name": "root"}, {"name": "p", "parent": "root", "x": 3, "y": -2, "rotation": 10, "scaleX": 1.5},
                  {"name": "q", "parent": "p", "x": -7, "y": 4, "rotation": -20, "scaleY": 0.5},
                  {"name": "r", "parent": "root", "x": 1.25}, {"name": "t", "parent": "root", "y": 9}],
        "slots": [{"name": "s", "bone": "q", "attachment": "a"}],
        "skins": {"default": {"s": {"a": {"width": 1, "height": 1}}}},
        "animations": {"go": {
            "bones": {
                "p": {"rotate": [{"time": 0.2, "angle": 170, "curve": [0.3, 0.05, 0.6, 0.95]},
                                 {"time": 0.7, "angle": -170, "curve": "stepped"}, {"time": 1.3, "angle": 33}],
                      "translate": [{"time": 0.2, "x": 11, "y": -13, "curve": [0.3, 0.05, 0.6, 0.95]},
                                    {"time": 0.7, "x": -17, "y": 19, "curve": "stepped"}, {"time": 1.3, "x": 23, "y": 29}],
                      "scale": [{"time": 0.2, "x": 1.1, "y": 0.9, "curve": [0.3, 0.05, 0.6, 0.95]},
                                {"time": 0.7, "x": 0.8, "y": 1.3, "curve": "stepped"}, {"time": 1.3, "x": 2, "y": 3}]},
                "q": {"rotate": [{"time": 0.2, "angle": -45, "curve": [0.3, 0.05, 0.6, 0.95]},
                                 {"time": 0.7, "angle": 90, "curve": "stepped"}, {"time": 1.3, "angle": 7}]},
                "r": {"rotate": [{"time": 0.2, "angle": 5, "curve": [0.1, 0.9, 0.2, 1.0]},
                                 {"time": 0.7, "angle": 60}, {"time": 1.3, "angle": -30}]},
                "t": {"translate": [{"time": 0.1, "x": 2, "y": 3}, {"time": 0.9, "x": -4, "y": 8}]}},
            "slots": {"s": {"color": [{"time": 0.2, "color": "FF000080", "curve": [0.3, 0.05, 0.6, 0.95]},
                                      {"time": 0.7, "color": "00FF00FF", "curve": "stepped"},
                                      {"time": 1.3, "color": "0000FF40"}]}}}}})";
    auto data = SkeletonJson().readSkeletonData(text);
    const Animation& go = *data->findAnimation("go");
    // Bone p has three timelines; q, r, t and the slot's colour have one each.
    ASSERT_EQ(go.timelines.size(), 7u);
    EXPECT_EQ(go.sharingTimelines(), 5u) << "p's three, q's and the colour; not r's nor t's";
    // Both skeletons go through the same calls in the same order. That matters because a blend
    // with weight 0.37 starts from the current pose, so a single difference would carry on into
    // later steps.
    Skeleton shared(data), alone(data);
    size_t compared = 0;
    for (double time : {0.0, 0.2, 0.35, 0.5, 0.69, 0.7, 0.95, 1.29, 1.3, 2.0, 3.7}) {
        for (double alpha : {1.0, 0.37}) {
            go.mix(shared, time, true, alpha);
            // The animation wraps a looping time itself, but a single timeline takes the time as
            // given, so it is wrapped here in the same way. With a duration of 1.3, time 1.3
            // becomes 0 and 3.7 becomes about 1.1.
            double wrapped = std::fmod(time, go.duration);
            for (const auto& timeline : go.timelines) timeline->apply(alone, wrapped, alpha);
            for (size_t i = 0; i < shared.bones.size(); ++i) {
                const Bone& a = shared.bones[i];
                const Bone& b = alone.bones[i];
                // Equality is exact on purpose: sharing a search may save work but must not change
                // the arithmetic, not even in the last bit.
                ASSERT_EQ(a.rotation, b.rotation) << time << " " << alpha << " bone " << i;
                ASSERT_EQ(a.x, b.x) << time << " " << alpha << " bone " << i;
                ASSERT_EQ(a.y, b.y) << time << " " << alpha << " bone " << i;
                ASSERT_EQ(a.scaleX, b.scaleX) << time << " " << alpha << " bone " << i;
                ASSERT_EQ(a.scaleY, b.scaleY) << time << " " << alpha << " bone " << i;
                ++compared;
            }
            const Slot& a = shared.slots[0];
            const Slot& b = alone.slots[0];
            ASSERT_EQ(a.r, b.r) << time;
            ASSERT_EQ(a.g, b.g) << time;
            ASSERT_EQ(a.b, b.b) << time;
            ASSERT_EQ(a.a, b.a) << time;
        }
    }
    // Eleven times, two weights and five bones make 110 comparisons, which proves that the loops
    // ran in full.
    EXPECT_EQ(compared, 11u * 2 * 5);
    // The poses moved: the comparison above was not of two untouched skeletons.
    EXPECT_NE(shared.bones[1].rotation, data->bones()[1]->rotation);
    // Bone 4 is "t", whose timeline does its own search, while bone 1 is "p", which shares one, so
    // both paths are shown to have moved something.
    EXPECT_NE(shared.bones[4].y, data->bones()[4]->y);
}
