/*
 * Tests the reader that turns skeleton JSON into bones, slots, skins and animations, along with a
 * few string, list and file helpers. Many tests read the shared sled file and compare the parsed
 * values; the others pass short inline texts that isolate one rule or one error. Bone and slot
 * indices start at 1 throughout, and -1 stands for a name that was not found. Bad input has to
 * surface as a SkeletonError, and several tests pin its exact wording.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "skeleton/runtime.h"

using namespace spine;

namespace {

const std::string DATA_DIR = std::string(SKI_TEST_SOURCE) + "/tests/skeleton/data/";

// The scale is set before reading because it is applied to the values as they are stored in the
// data. The default of 1 leaves the file's numbers unchanged.
std::shared_ptr<SkeletonData> readSled(double scale = 1) {
    SkeletonJson json;
    json.scale = scale;
    return json.readSkeletonDataFile("sled.json", DATA_DIR);
}

// Returns the message of the SkeletonError that the text raises. A text that is wrongly accepted
// gives "no error", which shows up as a mismatch in the caller, and an exception of another type
// escapes and fails the test.
std::string errorOf(const std::string& text) {
    try {
        SkeletonJson().readSkeletonData(text);
    } catch (const SkeletonError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(SkeletonJson, ReadsBonesInFileOrderWithParentsAndDefaults) {
    auto data = readSled();
    // The size is asserted first because the next line indexes the vector without a bounds check.
    ASSERT_EQ(data->bones().size(), 4u);
    const BoneData& root = *data->bones()[0];
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(root.parent, nullptr);
    EXPECT_EQ(root.x, 0);
    EXPECT_EQ(root.scaleX, 1);
    EXPECT_EQ(root.scaleY, 1);
    EXPECT_TRUE(root.inheritScale);
    EXPECT_TRUE(root.inheritRotation);

    const BoneData& body = *data->findBone("body");
    // Parents are compared by address: a bone points at the very object held in the data, not at
    // an equal copy.
    EXPECT_EQ(body.parent, &root);
    EXPECT_EQ(body.x, 100);
    EXPECT_EQ(body.y, 20);
    EXPECT_EQ(body.rotation, 90);
    EXPECT_EQ(body.length, 60);

    const BoneData& flag = *data->findBone("flag");
    EXPECT_EQ(flag.parent, data->findBone("arm"));
    EXPECT_FALSE(flag.inheritScale);
    EXPECT_FALSE(flag.inheritRotation);

    // Indices count from 1, so bones()[0] has index 1. Code that goes from an index back to the
    // vector must subtract 1 and handle -1 first.
    EXPECT_EQ(data->findBoneIndex("root"), 1);
    EXPECT_EQ(data->findBoneIndex("flag"), 4);
    EXPECT_EQ(data->findBoneIndex("nose"), -1);
    EXPECT_EQ(data->findBone("nose"), nullptr);
}

TEST(SkeletonJson, OnlyExactBooleansSwitchTheInheritAndAdditiveFlags) {
    auto data = SkeletonJson().readSkeletonData(R"({
        "bones": [{"name": "a", "inheritScale": 0, "inheritRotation": null}],
        "slots": [{"name": "s", "bone": "a", "additive": 1}, {"name": "t", "bone": "a", "additive": true}]})");
    // The values 0 and null are neither errors nor false; they leave the inherit flags at their
    // default of true. In the same way the number 1 does not turn additive on, only a literal true
    // does.
    EXPECT_TRUE(data->bones()[0]->inheritScale);
    EXPECT_TRUE(data->bones()[0]->inheritRotation);
    EXPECT_FALSE(data->findSlot("s")->additive);
    EXPECT_TRUE(data->findSlot("t")->additive);
}

TEST(SkeletonJson, ReadsSlotsWithColourBoneAndSetupAttachment) {
    auto data = readSled();
    ASSERT_EQ(data->slots().size(), 5u);
    const SlotData& arm = *data->findSlot("arm");
    // The slot refers to the bone object owned by the data, so the data must outlive any use of
    // this reference.
    EXPECT_EQ(&arm.boneData, data->findBone("arm"));
    EXPECT_EQ(arm.r, 255);
    EXPECT_EQ(arm.g, 0);
    EXPECT_EQ(arm.b, 0);
    // Colour channels are stored as 0 to 255, not as fractions, and alpha is the fourth one.
    EXPECT_EQ(arm.a, 128);
    EXPECT_EQ(arm.attachmentName, "arm");
    EXPECT_FALSE(arm.additive);

    const SlotData& body = *data->findSlot("body");
    EXPECT_EQ(body.r, 255);
    EXPECT_EQ(body.a, 255);
    EXPECT_TRUE(data->findSlot("glow")->additive);
    // A slot without a setup attachment holds an empty optional, which differs from an attachment
    // with an empty name.
    EXPECT_FALSE(data->findSlot("flag")->attachmentName.has_value());
    EXPECT_EQ(data->findSlotIndex("glow"), 3);
    EXPECT_EQ(data->findSlotIndex("nothing"), -1);
}

TEST(SkeletonJson, SkinsKeepTheDefaultApartAndStoreAttachmentsBySlotIndexAndKey) {
    auto data = readSled();
    ASSERT_NE(data->defaultSkin, nullptr);
    EXPECT_EQ(data->defaultSkin->name, "default");
    // The default skin is not counted in skins and findSkin does not return it, so code that wants
    // it must use the defaultSkin field.
    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->skins[0]->name, "red");
    EXPECT_EQ(data->skins[1]->name, "blue");
    EXPECT_EQ(data->findSkin("default"), nullptr);

    const Skin& red = *data->findSkin("red");
    int armIndex = data->findSlotIndex("arm");
    // The map key joins the slot index and the attachment key with a colon: slot arm has index 2,
    // which gives "2:arm". The same attachment key can therefore occur under several slots without
    // a clash.
    ASSERT_TRUE(red.attachments.count("2:arm"));
    EXPECT_EQ(red.attachments.at("2:arm").slotIndex, armIndex);
    EXPECT_EQ(red.attachments.at("2:arm").key, "arm");
    const RegionAttachment* arm = red.getAttachment(armIndex, "arm");
    ASSERT_NE(arm, nullptr);
    // The key and the name are separate. Lookup goes by the key arm, while the attachment carries
    // the name parts/arm, and looking up that name finds nothing.
    EXPECT_EQ(arm->name, "parts/arm");
    EXPECT_EQ(arm->x, 5);
    EXPECT_EQ(arm->y, 6);
    EXPECT_EQ(arm->rotation, 15);
    EXPECT_EQ(arm->scaleX, 1.5);
    EXPECT_EQ(arm->scaleY, 1);
    EXPECT_EQ(arm->width, 40);
    EXPECT_EQ(arm->height, 10);
    EXPECT_EQ(red.getAttachment(armIndex, "parts/arm"), nullptr);

    const RegionAttachment* body = data->defaultSkin->getAttachment(data->findSlotIndex("body"), "body");
    ASSERT_NE(body, nullptr);
    // Here the name is the same as the key that the attachment is found under.
    EXPECT_EQ(body->name, "body");
}

TEST(SkeletonJson, AFileWithoutSkinsHasNoSkinAtAll) {
    auto data = SkeletonJson().readSkeletonData(R"({"bones": [{"name": "a"}]})");
    // Only the bones are required. Without a skins section the default skin stays null, so callers
    // must test it before use.
    EXPECT_EQ(data->defaultSkin, nullptr);
    EXPECT_TRUE(data->skins.empty());
    EXPECT_TRUE(data->slots().empty());
    EXPECT_TRUE(data->animations.empty());
}

TEST(SkeletonJson, SkinEntriesOfAnUnknownSlotAreKeptUnderIndexMinusOne) {
    auto data = SkeletonJson().readSkeletonData(
        R"({"bones": [{"name": "a"}], "skins": {"s": {"ghost": {"g": {"width": 1, "height": 1}}}}})");
    // The slot ghost does not exist, so its index is -1 and the entry is stored as "-1:g" instead
    // of being dropped or reported.
    EXPECT_EQ(data->skins[0]->attachments.count("-1:g"), 1u);
}

TEST(SkeletonJson, ScaleAppliesToLengthsAndTranslationsButNotToScalesOrAngles) {
    auto data = readSled(0.5);
    const BoneData& body = *data->findBone("body");
    // Position and length are halved from the file's values: 100 becomes 50, 20 becomes 10 and the
    // length 60 becomes 30. The rotation stays at 90.
    EXPECT_EQ(body.x, 50);
    EXPECT_EQ(body.y, 10);
    EXPECT_EQ(body.length, 30);
    EXPECT_EQ(body.rotation, 90);
    EXPECT_EQ(data->findBone("arm")->scaleX, 2);

    const RegionAttachment* arm = data->findSkin("red")->getAttachment(2, "arm");
    // The attachment's offset and size shrink as well, 5 to 2.5 and 40 to 20, while its own scale
    // of 1.5 and its angle of 15 stay as they are.
    EXPECT_EQ(arm->x, 2.5);
    EXPECT_EQ(arm->y, 3);
    EXPECT_EQ(arm->width, 20);
    EXPECT_EQ(arm->height, 5);
    EXPECT_EQ(arm->rotation, 15);
    EXPECT_EQ(arm->scaleX, 1.5);

    const Animation& wave = *data->findAnimation("wave");
    const Animation::RotateTimeline* rotate = nullptr;
    const Animation::TranslateTimeline* translate = nullptr;
    const Animation::ScaleTimeline* scale = nullptr;
    // The timelines are told apart by their dynamic type. If one timeline type derives from
    // another, the derived one has to be tested before its base, or the base branch would claim
    // it.
    for (const auto& timeline : wave.timelines) {
        if (auto* s = dynamic_cast<const Animation::ScaleTimeline*>(timeline.get()))
            scale = s;
        else if (auto* t = dynamic_cast<const Animation::TranslateTimeline*>(timeline.get()))
            translate = t;
        else if (auto* r = dynamic_cast<const Animation::RotateTimeline*>(timeline.get()))
            rotate = r;
    }
    ASSERT_TRUE(rotate && translate && scale);
    // Frames are flat arrays. A rotate keyframe takes two numbers, time and angle, so index 3 is
    // the second angle. Translate and scale keyframes take three, time, x and y, so index 1 is the
    // first x and index 4 the second x.
    EXPECT_EQ(rotate->frames[3], 40);
    EXPECT_EQ(translate->frames[1], 50);
    EXPECT_EQ(translate->frames[2], -4);
    EXPECT_EQ(scale->frames[1], 2);
    // A scale keyframe without "x" has x 0, not 1.
    EXPECT_EQ(scale->frames[4], 0);
    EXPECT_EQ(scale->frames[5], 3);
}

TEST(SkeletonJson, TimelinesCarryTheirTargetsKeyframesAndCurves) {
    auto data = readSled();
    const Animation& wave = *data->findAnimation("wave");
    // Bone timelines come before slot timelines here, and the fixed positions used below depend on
    // that order.
    ASSERT_EQ(wave.timelines.size(), 5u);
    auto* rotate = dynamic_cast<const Animation::RotateTimeline*>(wave.timelines[0].get());
    ASSERT_NE(rotate, nullptr);
    // This is the index counted from 1, so it means the third bone, bones()[2].
    EXPECT_EQ(rotate->boneIndex, 3);
    EXPECT_EQ(rotate->getKeyframeCount(), 3);
    // Read as pairs of time and angle: 0 at time 0, 40 at 0.5 and -20 at 1.25.
    EXPECT_EQ(rotate->frames, (std::vector<double>{0, 0, 0.5, 40, 1.25, -20}));
    EXPECT_NE(rotate->curves[0], 0);
    EXPECT_EQ(rotate->curves[6], 0);

    auto* scale = dynamic_cast<const Animation::ScaleTimeline*>(wave.timelines[2].get());
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->curves[6], Animation::CurveTimeline::STEPPED);

    auto* color = dynamic_cast<const Animation::ColorTimeline*>(wave.timelines[3].get());
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->slotIndex, 3);
    // A colour keyframe takes five numbers: time, red, green, blue and alpha. The slot goes from
    // alpha 0 at time 0 to alpha 255 at time 2 with the other channels constant.
    EXPECT_EQ(color->frames, (std::vector<double>{0, 255, 255, 255, 0, 2, 255, 255, 255, 255}));

    auto* attachment = dynamic_cast<const Animation::AttachmentTimeline*>(wave.timelines[4].get());
    ASSERT_NE(attachment, nullptr);
    // This timeline keeps the slot's name instead of an index. Its frames hold times alone, and
    // the attachment names sit in a second vector at the same positions. The empty name at time 1
    // stands for no attachment.
    EXPECT_EQ(attachment->slotName, "flag");
    EXPECT_EQ(attachment->frames, (std::vector<double>{0, 1}));
    EXPECT_EQ(attachment->attachmentNames[0], "flag");
    EXPECT_FALSE(attachment->attachmentNames[1].has_value());
}

TEST(SkeletonJson, DurationIsTheLatestLastKeyframe) {
    auto data = readSled();
    // The colour timeline's last keyframe at time 2 sets this, since the rotation already ends at
    // 1.25.
    EXPECT_EQ(data->findAnimation("wave")->duration, 2);
    // An animation without timelines is still found by its name and has duration 0.
    EXPECT_EQ(data->findAnimation("rest")->duration, 0);
    EXPECT_TRUE(data->findAnimation("rest")->timelines.empty());
    EXPECT_EQ(data->findAnimation("run"), nullptr);

    // The bone timeline ends at 1.25 and the slot timeline at 2, so the result has to be the
    // maximum over both kinds.
    auto two = SkeletonJson().readSkeletonData(R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
        "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0.25, "angle": 1}, {"time": 1.25, "angle": 2}]}},
                             "slots": {"s": {"color": [{"time": 2, "color": "00000000"}]}}}}})");
    EXPECT_EQ(two->findAnimation("x")->duration, 2);
}

TEST(SkeletonJson, RaisesTheDocumentedErrors) {
    struct Case {
        const char* text;
        std::string message;
    };
    // The messages are compared in full, so rewording one in the reader means changing it here. A
    // parent must stand earlier in the file than its child: the bone later exists but comes too
    // late. An attachment error shows the name if there is one, as in (m), and otherwise the key,
    // as in (k). Unsupported types are reported even when the slot is unknown or the timeline has
    // no keyframes.
    const Case cases[] = {
        {"{not json",
         "Invalid JSON: parse error at line 1, column 3: syntax error while parsing object key - invalid literal; "
         "last read: '{no'; expected string literal"},
        {"",
         "Invalid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
        // A number beyond a double is no JSON to the reader either (found by the skeleton fuzzer).
        {R"({"bones": [{"name": "a", "x": 1.8E99999}]})", "Invalid JSON: number overflow parsing '1.8E99999'"},
        {R"({"bones": [{"name": "child", "parent": "later"}, {"name": "later"}]})", "Parent bone not found: later"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "Slot bone not found: b"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"k": {"type": "mesh", "name": "m", "width": 1, "height": 1}}}}})",
         "Unknown attachment type: mesh (m)"},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {"k": {"type": "boundingbox"}}}}})",
         "Unknown attachment type: boundingbox (k)"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {"rotate": []}}}}})", "Bone not found: b"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"shear": []}}}}})",
         "Invalid timeline type for a bone: shear (a)"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"slots": {"q": {"deform": []}}}}})",
         "Invalid frame type for a slot: deform (q)"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

// A broken file in the bundle stops the game with one short line that names the file, and for
// text that is not JSON the place where it breaks, never the file's content.
TEST(SkeletonJson, AFileErrorIsOneLineNamingTheFile) {
    // The name is far longer than the allowed message, so an error that quoted the text around the
    // break would exceed the limit checked below.
    std::string longName(60000, 'q');
    std::string big = R"({"bones": [{"name": "a"}], "slots": [{"name": ")" + longName + R"(", "bone": "a"}]})";
    struct Case {
        std::string text;
        std::string message;
    };
    // These are only the beginnings of the expected messages. The first text loses its last 20
    // characters, the 17 after the long name and three of the name itself, so it ends inside a
    // string after 60044 characters. That is why the column starts with 600.
    const Case cases[] = {
        {big.substr(0, big.size() - 20), "Invalid JSON: parse error at line 1, column 600"},
        {"{\n  \"bones\": [\n    {\"name\": \"a\"},\n  ",
         "Invalid JSON: parse error at line 4, column 3: syntax error"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "Slot bone not found: b"},
        {R"({"bones": [{"name": "child", "parent": "later"}, {"name": "later"}]})", "Parent bone not found: later"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "Invalid value for x"},
    };
    // The process id keeps test runs that go on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("ski_skeleton_errors_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Opening the stream truncates the file, so each case replaces the text of the one before.
        // The stream closes at the end of the statement, before the reader opens the file.
        std::ofstream(dir / "brek.json") << c.text;
        std::string message = "no error";
        try {
            SkeletonJson().readSkeletonDataFile("brek.json", dir.string() + "/");
        } catch (const SkeletonError& e) {
            message = e.what();
        }
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the message begins with the path and the expected text.
        EXPECT_EQ(message.rfind(dir.string() + "/brek.json: " + c.message, 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        EXPECT_LT(message.size(), 400u) << message;
    }
    // The checks in the loop are EXPECTs, which do not return from the test, so a failed one still
    // reaches this cleanup.
    std::filesystem::remove_all(dir);
}

TEST(SkeletonJson, RejectsMissingRequiredKeysAndValuesOfTheWrongKind) {
    // The cases go from the outside in: no bones, a top level that is not an object, bones that
    // are not a list, then faulty fields. A colour is refused both when it is too short and when
    // it has digits beyond F. A region needs its height as well as its width, a keyframe needs a
    // time, and a curve list needs more than one number.
    const char* cases[] = {
        "{}",
        "[]",
        R"({"bones": {}})",
        R"({"bones": [{"x": 1}]})",
        R"({"bones": [{"name": "a", "x": "far"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "FF00"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "GG000000"}]})",
        R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {"k": {"width": 1}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"angle": 1}]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "curve": [1]}]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": {}}}}}})",
    };
    // Only a SkeletonError passes. An exception of the JSON library that slipped through
    // unconverted would fail the case.
    for (const char* text : cases) EXPECT_THROW(SkeletonJson().readSkeletonData(text), SkeletonError) << text;
}

TEST(SkeletonJson, NestingPastTheBoundIsBrokenData) {
    // The outer object is the first level, so depth - 1 arrays make up the rest: nested(64) is one
    // object around 63 arrays.
    const auto nested = [](int depth) {
        return R"({"bones": [{"name": "a"}], "extra": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') +
               "}";
    };
    // The bound is inclusive, 64 levels pass and 65 do not. The first text also shows that an
    // unknown key such as extra is ignored.
    EXPECT_EQ(SkeletonJson().readSkeletonData(nested(64))->bones().size(), 1u);
    EXPECT_THROW(SkeletonJson().readSkeletonData(nested(65)), SkeletonError);
    try {
        // Without a bound, a recursive reader could run out of stack at this depth. The error has
        // to come as an ordinary exception with the short message.
        SkeletonJson().readSkeletonData(nested(60000));
        ADD_FAILURE() << "a 60000-deep file was read";
    } catch (const SkeletonError& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid JSON: nested deeper than 64");
    }
}

TEST(SkeletonJson, UnknownSlotsInAnimationsAreNotReported) {
    auto data = SkeletonJson().readSkeletonData(R"({"bones": [{"name": "a"}],
        "animations": {"x": {"slots": {"ghost": {"color": [{"time": 0, "color": "FFFFFFFF"}],
                                                 "attachment": [{"time": 3, "name": "g"}]}}}}})");
    // Unlike an unknown bone, an unknown slot raises no error. The colour timeline gets index -1,
    // and the attachment timeline still counts towards the duration, whose 3 comes from its
    // keyframe.
    const Animation& x = *data->findAnimation("x");
    EXPECT_EQ(dynamic_cast<const Animation::ColorTimeline&>(*x.timelines[0]).slotIndex, -1);
    EXPECT_EQ(x.duration, 3);
}

TEST(SkeletonJson, AttachmentsComeFromTheGivenLoader) {
    // Counts the requests and answers one of them with null, to show that a loader may decline an
    // attachment. The count goes up before the name is tested, so declined requests are included.
    struct CountingLoader : AttachmentLoader {
        int made = 0;
        std::shared_ptr<RegionAttachment> newAttachment(const std::string& type, const std::string& name) override {
            ++made;
            return name == "skip" ? nullptr : AttachmentLoader::newAttachment(type, name);
        }
    };
    auto loader = std::make_shared<CountingLoader>();
    // Neither entry has a name, so the loader is given the key, and that is how "skip" reaches it
    // as a name.
    auto data =
        SkeletonJson(loader).readSkeletonData(R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
        "skins": {"default": {"s": {"k": {"width": 1, "height": 1}, "skip": {"width": 1, "height": 1}}}}})");
    EXPECT_EQ(loader->made, 2);
    EXPECT_EQ(data->attachmentLoader, loader);
    // Both attachments were requested, but the null one is left out of the skin, so a lookup finds
    // nothing.
    EXPECT_EQ(data->defaultSkin->attachments.size(), 1u);
    EXPECT_EQ(data->defaultSkin->getAttachment(1, "skip"), nullptr);
}

TEST(SkeletonJson, AMissingFileIsAnError) {
    EXPECT_THROW(SkeletonJson().readSkeletonDataFile("missing.json", DATA_DIR), SkeletonError);
}

TEST(Utils, SplitKeepsInnerEmptyPiecesOnly) {
    using V = std::vector<std::string>;
    // Empty pieces at either end are dropped and inner ones are kept, so the number of pieces is
    // not always the number of separators plus one. An empty text gives no pieces, not one empty
    // piece.
    EXPECT_EQ(utils::split("a,,b", ','), (V{"a", "", "b"}));
    EXPECT_EQ(utils::split(",a,", ','), (V{"a"}));
    EXPECT_EQ(utils::split("a", ','), (V{"a"}));
    EXPECT_EQ(utils::split("", ','), V{});
}

TEST(Utils, TrimIndexOfLengthAndReadFile) {
    EXPECT_EQ(utils::trim(" \t x y \n"), "x y");
    EXPECT_EQ(utils::trim("   "), "");
    std::vector<std::string> list{"a", "b", "a"};
    // Positions count from 1 and the first match wins: "a" is also third in the list, but the
    // result is 1. A missing value gives an empty optional here, not the -1 of the skeleton's
    // lookups.
    EXPECT_EQ(utils::indexOf(list, "a"), 1u);
    EXPECT_EQ(utils::indexOf(list, "b"), 2u);
    EXPECT_FALSE(utils::indexOf(list, "c").has_value());
    EXPECT_EQ(utils::length(std::map<int, int>{{1, 2}, {3, 4}}), 2u);
    // The folder is put in front of the path, so it has to end with a slash.
    auto text = utils::readFile("data/sled.json", std::string(SKI_TEST_SOURCE) + "/tests/skeleton/");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->front(), '{');
    // A missing file is an empty optional at this level, whereas readSkeletonDataFile throws for
    // one.
    EXPECT_FALSE(utils::readFile("nope.json", DATA_DIR).has_value());
}
