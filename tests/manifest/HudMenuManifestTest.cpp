// Walks what the HUD, the menu, the tutorial, the achievement toast and the icons ask of the
// bundle and checks the generated bundle has it, read through the game's own asset service:
// every image, every slot, text, animation and attachment, and texts built the way their
// owners build them, sitting on the art they belong to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TextBox.h"
#include "services/AssetService.h"
#include "services/AtlasDeck.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SlotDrawable.h"
#include "tests/manifest/BundleServices.h"

namespace {

// Matched against the start of an entry's path. The trailing slash ends the folder name, so "hud/"
// takes in "hud/a.png" but not "hud_b/a.png".
const std::vector<std::string> PREFIXES = {
    "achievements/",      "hud/",          "powerups/", "spine/achievement_toast/", "spine/ftue/", "spine/main_menu/",
    "spine/medal_shots/", "spine/medals/",
};

// rfind with start position 0 can match only at the very front, so comparing its result with 0 is
// a prefix test that does not search the rest of the path.
bool ours(const AssetEntry& e) {
    return std::any_of(PREFIXES.begin(), PREFIXES.end(), [&](const std::string& p) { return e.path.rfind(p, 0) == 0; });
}

// The engine, the entries and the layers are static and set up once for the suite, because
// starting the services and reading the atlases is shared by the tests. The tests read entries and
// leave it unchanged; each builds the skeletons it needs for itself.
struct HudMenuManifest : ::testing::Test {
    static void SetUpTestSuite() {
        eng = startBundleServices();
        assetService().determineDeviceResolutionClass();
        // Atlas entries are loaded whatever their path, since a picture of this walk may be packed
        // in an atlas outside the prefixes. They are not kept in entries, and the result of the
        // load is not looked at here: frames that did not arrive show up later as images that are
        // not served.
        for (const AssetEntry& e : requiredAssets())
            if (e.kind == "atlas")
                assetService().loadAtlasMetadata(e.path, false);
            else if (ours(e))
                entries.push_back(e);
    }
    // Taken down in the reverse order of the set-up: the service was created while the engine
    // existed, so it goes first.
    static void TearDownTestSuite() {
        AssetService::destroy();
        delete eng;
    }
    // A frame in a loaded atlas is enough; otherwise the picture must be a file of its own in the
    // bundle. This depends on the atlases having been read in SetUpTestSuite.
    static bool served(const std::string& image) {
        return assetService().atlasFrame(image) || assetService().hasBundleFile(image);
    }
    static const AssetEntry* entry(const std::string& path) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const AssetEntry& e) { return e.path == path; });
        return it == entries.end() ? nullptr : &*it;
    }
    // Built into a layer of its own and posed once, so its drawables and text boxes exist.
    static std::shared_ptr<spine::Skeleton> build(const std::string& file, spine::SkeletonOptions options) {
        // The static list keeps a reference to the layer after this call returns, so the layer
        // lives on for as long as a test looks at the drawables placed in it.
        auto layer = std::make_shared<engine::Layer>();
        layers.push_back(layer);
        auto s = assetService().spineSkeleton(file, layer, options);
        // A null skeleton is handed back as it is, without posing. The callers assert on it before
        // they use it.
        if (s) s->updateWorldTransform();
        return s;
    }

    static inline engine::Engine* eng = nullptr;
    static inline std::vector<AssetEntry> entries;
    static inline std::vector<std::shared_ptr<engine::Layer>> layers;
};

}  // namespace

TEST_F(HudMenuManifest, EveryImageIsServed) {
    // Collects the folders that were really met, so that an empty or shortened list of entries
    // cannot pass by giving the loop nothing to check.
    std::set<std::string> folders;
    for (const AssetEntry& e : entries) {
        if (e.kind != "image") continue;
        folders.insert(folderOf(e.path));
        EXPECT_TRUE(served(e.path)) << "image missing: " << e.path;
    }
    // The HUD, the powerups, the achievements and the hint arrows were all walked.
    for (const char* folder : {"hud/", "powerups/", "achievements/", "spine/ftue/"})
        EXPECT_TRUE(folders.count(folder)) << "no image of " << folder << " was asked for";
}

// Goes through the skeleton entries and compares what each asks for with the data read from its
// file. Most findings are EXPECTs, so one run lists several gaps of a skeleton instead of stopping
// at the first.
TEST_F(HudMenuManifest, EverySkeletonHasItsSlotsTextsAnimationsAttachmentsAndPictures) {
    std::set<std::string> walked;
    for (const AssetEntry& e : entries) {
        if (e.kind != "skeleton") continue;
        SCOPED_TRACE(e.path);
        // Noted before the file is read, so a skeleton that fails to read is reported once as
        // unreadable and not again as not walked.
        walked.insert(e.path);
        std::shared_ptr<spine::Skeleton> s;
        // An exception from the reader becomes a failure of this one entry, and the loop goes on
        // to the next. A null result is treated more strictly: the ASSERT below ends the test.
        try {
            // No layer is given because the checks here need the skeleton's data and attachments,
            // not anything drawn.
            s = assetService().spineSkeleton(e.path, nullptr, {});
        } catch (const std::exception& error) {
            ADD_FAILURE() << "cannot read: " << error.what();
            continue;
        }
        ASSERT_NE(s, nullptr) << "skeleton file missing";
        const spine::SkeletonData& data = *s->data;
        for (const auto& slot : e.slots) EXPECT_NE(data.findSlot(slot), nullptr) << "slot " << slot;
        for (const auto& a : e.animations) EXPECT_NE(data.findAnimation(a), nullptr) << "animation " << a;
        for (const auto& tag : e.texts) {
            // The hyphen after the tag makes the match exact. Tag "PRICE" looks for
            // "_text-PRICE-", which "_text-PRICE_1-rc" does not begin with. What follows the
            // second hyphen is left open.
            bool found = std::any_of(data.slots().begin(), data.slots().end(),
                                     [&](const auto& slot) { return slot->name.rfind("_text-" + tag + "-", 0) == 0; });
            EXPECT_TRUE(found) << "text slot for " << tag;
        }
        // The slot is looked up first, so a slot that is not in the data fails here without its
        // attachment being asked for.
        for (const auto& [slot, keys] : e.attachments)
            for (const auto& key : keys)
                EXPECT_TRUE(data.findSlot(slot) && s->getAttachment(slot, key)) << "attachment " << slot << "/" << key;
        // Pictures of every skin; text slots drawn as pictures (the menu's) count as pictures.
        const auto& ignored = config.game.menu.buttons.ignoreText;
        std::vector<const spine::Skin*> skins;
        // The default skin is held apart from the list of skins and may be null, so it is added by
        // itself.
        if (data.defaultSkin) skins.push_back(data.defaultSkin.get());
        for (const auto& skin : data.skins) skins.push_back(skin.get());
        int pictures = 0;
        for (const spine::Skin* skin : skins) {
            for (const auto& [id, attachment] : skin->attachments) {
                // slotIndex counts from 1 while the vector counts from 0: an attachment with
                // slotIndex 1 belongs to slots()[0].
                const std::string& slotName = data.slots()[attachment.slotIndex - 1]->name;
                // A slot counts as text when it has the prefix and is not in the menu's
                // ignoreText. That one list is applied to each skeleton walked here, not just to
                // the menu's.
                bool text = slotName.rfind("_text-", 0) == 0 &&
                            std::find(ignored.begin(), ignored.end(), slotName) == ignored.end();
                if (text) continue;
                ++pictures;
                // The picture lies beside the skeleton file: for a skeleton in "spine/ftue/", an
                // attachment named "board" is looked up as "spine/ftue/board.png".
                std::string image = folderOf(e.path) + attachment.attachment->name + ".png";
                EXPECT_TRUE(served(image)) << "picture " << image << " of slot " << slotName;
            }
        }
        // Without at least one picture the loop above would have checked nothing and still passed.
        EXPECT_GT(pictures, 0);
    }
    // Ties the walk to the configuration: the files named there must have turned up among the
    // entries. If the asset query stopped listing one, the loop above would not notice, but this
    // does.
    const FtueSkeletons& f = config.game.ftue.skeletons;
    for (const std::string& file :
         {config.game.menu.logo.spine, config.game.menu.buttons.spine, f.tablet.spine.file, f.finger.spine.file,
          f.tinter.spine.file, config.game.hud.achievement_toast.spine.file,
          config.game.hud.medals.at("gold").spine.file, config.game.hud.medal_shots.at("bronze").spine.file})
        EXPECT_TRUE(walked.count(file)) << file << " was not walked";
}

// Every hint class's tablet and tint animations, every gesture's finger animation and arrow.
TEST_F(HudMenuManifest, EveryHintHasItsTabletTintFingerAndArrow) {
    const FtueConfig& f = config.game.ftue;
    // The three skeletons are loaded once and shared by all the classes, since the loop just looks
    // up animations by name and poses nothing.
    auto tablet = assetService().spineSkeleton(f.skeletons.tablet.spine.file, nullptr, {});
    auto tinter = assetService().spineSkeleton(f.skeletons.tinter.spine.file, nullptr, {});
    auto finger = assetService().spineSkeleton(f.skeletons.finger.spine.file, nullptr, {});
    ASSERT_TRUE(tablet && tinter && finger);
    // An empty table would let the loop below pass without a single check.
    ASSERT_FALSE(f.classes.empty());
    for (const auto& [name, cls] : f.classes) {
        SCOPED_TRACE(name);
        EXPECT_NE(tablet->data->findAnimation(cls.appear), nullptr) << cls.appear;
        EXPECT_NE(tablet->data->findAnimation(cls.disappear), nullptr) << cls.disappear;
        EXPECT_NE(tinter->data->findAnimation(cls.tint_appear), nullptr) << cls.tint_appear;
        EXPECT_NE(tinter->data->findAnimation(cls.tint_disappear), nullptr) << cls.tint_disappear;
        // The finger is optional. A class without one needs its tablet and tint animations, but no
        // gesture and no arrow.
        if (!cls.finger) continue;
        const auto& gestures = f.skeletons.finger.spine.animations;
        // The class's finger value is a key into two tables: here it gives the name of the
        // animation, and in f.hints below it gives the arrow's image. Both must know the key.
        auto gesture = gestures.find(*cls.finger);
        // An ASSERT, because the next line reads through the iterator. It ends the test, so the
        // classes after this one are not looked at.
        ASSERT_NE(gesture, gestures.end()) << "no finger animation for " << *cls.finger;
        EXPECT_NE(finger->data->findAnimation(gesture->second), nullptr) << gesture->second;
        auto hint = f.hints.find(*cls.finger);
        ASSERT_NE(hint, f.hints.end()) << "no arrow for " << *cls.finger;
        EXPECT_TRUE(served(hint->second.image)) << hint->second.image;
    }
}

// The switches show the state the game sets, each key a picture of its own.
TEST_F(HudMenuManifest, TheMenuSwitchesShowEveryState) {
    auto s = build(config.game.menu.buttons.spine, {});
    ASSERT_NE(s, nullptr);
    // Each slot is paired with the attachment keys it must be able to show.
    const std::pair<const char*, std::vector<const char*>> switches[] = {
        {"mm_btn_sound_icon", {"sound_on", "sound_off"}}, {"mm_btn_music_icon", {"music_on", "music_off"}}};
    for (const auto& [slot, keys] : switches) {
        std::set<std::string> shown;
        for (const char* key : keys) {
            s->setAttachment(slot, key);
            // The swap is followed by an update before the drawable is read, so the checks see the
            // slot as posed with the new key.
            s->updateWorldTransform();
            auto drawable = s->propsBySlot.at(slot);
            EXPECT_TRUE(drawable->prop->visible()) << slot << " " << key;
            shown.insert(drawable->attachmentName);
        }
        // The set drops duplicates: if both sound keys led to one picture, it would hold 1 name
        // against 2 keys.
        EXPECT_EQ(shown.size(), keys.size()) << slot << ": its states share one picture";
    }
}

// Text slots built with their owners' strings make text boxes that show those strings, and the
// text sits on the picture it belongs to: centred text in the middle of it, left-aligned
// text starting inside it.
TEST_F(HudMenuManifest, TextsShowTheirStringsOnTheirArt) {
    const MenuButtons& m = config.game.menu.buttons;
    spine::SkeletonOptions menu;
    menu.scale = config.size.unpack(m.scale);
    menu.strings = m.strings;
    // Added on top of the strings from the settings. Both tags of a pair get the same words.
    for (const char* tag : {"AHOY", "AHOY_SH"}) menu.strings[tag] = "HEY SKIER!";
    for (const char* tag : {"DREAM", "DREAM_SH"}) menu.strings[tag] = "THE SLOPE IS YOURS";
    menu.offsets = m.offsets;
    menu.ignoreText = m.ignoreText;

    const SkeletonObjectSettings& toast = config.game.hud.achievement_toast;
    spine::SkeletonOptions toastOptions;
    toastOptions.scale = config.size.unpack(toast.spine.scale);
    toastOptions.offsets = toast.spine.offsets;
    toastOptions.strings = {{"ACHIEVEMENT_A", "Reach Sochi"},
                            {"ACHIEVEMENT_A_HI", "Reach Sochi"},
                            {"ACHIEVEMENT_B", "[Privet, drug!]"},
                            {"ACHIEVEMENT_B_HI", "[Privet, drug!]"}};

    const SkeletonObjectSettings& tablet = config.game.ftue.skeletons.tablet;
    spine::SkeletonOptions tabletOptions;
    tabletOptions.scale = config.size.unpack(tablet.spine.scale);
    tabletOptions.offsets = tablet.spine.offsets;
    tabletOptions.strings = tablet.spine.strings;
    // Two strings are added to those of the settings. FTUE_MEET keeps the settings' own string,
    // which must exist, because the comparison below reads it with at().
    tabletOptions.strings["FTUE_TITLE"] = "ICE CUBE";
    tabletOptions.strings["FTUE_DISCRIPTION"] = "TAP IT TO DESTROY";

    struct Case {
        std::string file;
        spine::SkeletonOptions options;
        std::string tag;
        std::string art;  // the slot whose picture the text sits on
    };
    // The options are copied into the cases here, so a change made to them after this point would
    // not reach the skeletons.
    const std::vector<Case> cases = {
        {m.spine, menu, "AHOY", "slogan_bg"},
        {m.spine, menu, "DREAM_SH", "slogan_bg"},
        {m.spine, menu, "CREDITS", "credits_btn"},
        {toast.spine.file, toastOptions, "ACHIEVEMENT_A_HI", "panel"},
        {toast.spine.file, toastOptions, "ACHIEVEMENT_B", "panel"},
        {tablet.spine.file, tabletOptions, "FTUE_MEET", "board"},
        {tablet.spine.file, tabletOptions, "FTUE_TITLE", "board"},
        {tablet.spine.file, tabletOptions, "FTUE_DISCRIPTION", "board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.tag);
        auto s = build(c.file, c.options);
        ASSERT_NE(s, nullptr);
        // Asserted before at(), which would otherwise throw without naming the case's text.
        ASSERT_TRUE(s->textboxes.count(c.tag)) << "no text box";
        const auto& box = s->textboxes.at(c.tag);
        EXPECT_EQ(box->string(), c.options.strings.at(c.tag));
        ASSERT_TRUE(s->propsBySlot.count(c.art));
        // Both rectangles are world bounds, so they can be compared directly whatever scale the
        // skeleton was built with.
        const engine::Rect art = s->propsBySlot.at(c.art)->prop->worldBounds();
        const engine::Rect text = box->worldBounds();
        const engine::TextBox::HAlign h = box->hAlign();
        const double y = (text.yMin + text.yMax) / 2;
        EXPECT_GT(y, art.yMin);
        EXPECT_LT(y, art.yMax);
        // For art from 100 to 500 wide, left-aligned text must start between 100 and 300. Any
        // other alignment takes the branch below, where the text's middle must lie within 40 of
        // 300.
        if (h == engine::TextBox::HAlign::LEFT) {
            EXPECT_GT(text.xMin, art.xMin);
            EXPECT_LT(text.xMin, (art.xMin + art.xMax) / 2);
        } else {
            // Within a tenth of the picture's width of its middle (the data's offsets included).
            const double x = (text.xMin + text.xMax) / 2;
            EXPECT_NEAR(x, (art.xMin + art.xMax) / 2, art.width() * 0.1);
        }
    }
}

// The tablet's art starts its three lines at one edge; the data shifts two of them 10 units
// left, which the art must make up for, or the first line stands indented.
TEST_F(HudMenuManifest, TheTabletsLinesStartAtOneEdge) {
    const SkeletonObjectSettings& tablet = config.game.ftue.skeletons.tablet;
    spine::SkeletonOptions options;
    options.scale = config.size.unpack(tablet.spine.scale);
    options.offsets = tablet.spine.offsets;
    options.text_size = tablet.spine.text_size;
    auto s = build(tablet.spine.file, options);
    ASSERT_NE(s, nullptr);
    std::vector<double> starts;
    // The order of the tags fixes the indexes used below: starts[0] is FTUE_MEET, starts[1]
    // FTUE_TITLE and starts[2] FTUE_DISCRIPTION. The ASSERT makes sure all three are filled before
    // they are read.
    for (const char* tag : {"FTUE_MEET", "FTUE_TITLE", "FTUE_DISCRIPTION"}) {
        ASSERT_TRUE(s->textboxes.count(tag)) << tag;
        EXPECT_EQ(s->textboxes.at(tag)->hAlign(), engine::TextBox::HAlign::LEFT) << tag;
        starts.push_back(s->textboxes.at(tag)->worldBounds().xMin);
    }
    // Proves that the data really shifts the lines by different amounts. With equal offsets, equal
    // starts would say nothing about the art making up for the shift.
    EXPECT_NE(tablet.spine.offsets.at("FTUE_MEET").x, tablet.spine.offsets.at("FTUE_TITLE").x);
    // Half a unit is allowed for rounding: a first line at 200 accepts the second at 200.4 but not
    // at 200.6.
    EXPECT_NEAR(starts[1], starts[0], 0.5);
    EXPECT_NEAR(starts[2], starts[0], 0.5);
}

// The toast shows the achievement's own picture in its icon slot.
TEST_F(HudMenuManifest, TheToastShowsAnAchievementsPicture) {
    const AchievementRow& row = config.game.achievements.at("colombia");
    spine::SkeletonOptions options;
    // Maps the slot to the picture it is to show in place of the one in the skeleton's data.
    options.attachmentOverride = {{"achievement_icon", row.icon}};
    auto s = build(config.game.hud.achievement_toast.spine.file, options);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->propsBySlot.count("achievement_icon"));
    // Looks in the atlases alone: an icon present just as a loose file would fail here, since the
    // comparison below needs a frame.
    const AtlasFrame* icon = assetService().atlasFrame(row.icon);
    ASSERT_NE(icon, nullptr) << row.icon;
    // The cast gives null if the slot draws from another kind of deck, and the test stops before
    // reading a frame from it.
    auto deck = std::dynamic_pointer_cast<AtlasDeck>(s->propsBySlot.at("achievement_icon")->prop->deck());
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(deck->frame());
    // Pictures packed on one atlas image share its name, so the image alone would not tell them
    // apart. The frame's u0 and v0 corner does.
    EXPECT_EQ(deck->frame()->image, icon->image);
    EXPECT_DOUBLE_EQ(deck->frame()->uv.u0, icon->uv.u0);
    EXPECT_DOUBLE_EQ(deck->frame()->uv.v0, icon->uv.v0);
}
