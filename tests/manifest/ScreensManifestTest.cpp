// The run and info screens in the generated bundle: every slot, text and animation their
// settings and code reach, built with the options their dialogs build them with, and the
// things a screen's art must get right to work: highlights hidden at rest, button texts on
// their buttons, the upgrade lines inside their window, closings that leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Font.h"
#include "services/AssetService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AnimationStateData.h"
#include "skeleton/SkeletonData.h"
#include "tests/manifest/BundleServices.h"

namespace {

// Starts the services and reads the atlases once; the tests then build their own skeletons from
// the settings. The usual order is build, then rest or pose, then reading slots, bounds and text
// boxes, because build itself does not pose the skeleton.
struct Screens : ::testing::Test {
    static void SetUpTestSuite() {
        eng = startBundleServices();
        assetService().determineDeviceResolutionClass();
        // The atlases are taken straight from the configuration's table rather than from a list of
        // required assets.
        for (const auto& atlas : config.atlases) assetService().loadAtlasMetadata(atlas.path, false);
    }
    static void TearDownTestSuite() {
        AssetService::destroy();
        delete eng;
    }

    // Returns pointers into the configuration, not copies. place compares addresses, so settings
    // obtained here can be passed to it.
    static std::vector<const DialogSettings*> all() {
        // Held in a local so that begin and end come from the same container.
        const auto screens = config.game.dialogs.screens();
        return {screens.begin(), screens.end()};
    }

    // The skeleton as its dialog builds it, placed where the dialog places it.
    static std::shared_ptr<spine::Skeleton> build(const DialogSettings& d, engine::Vec2 at = {0, 0}) {
        // Carries over the settings that shape the skeleton. A screen without a priority gets 0.
        spine::SkeletonOptions options;
        options.scale = config.size.unpack(d.scale);
        options.strings = d.strings;
        options.offsets = d.offsets;
        options.text_size = d.text_size;
        options.ignoreText = d.ignoreText;
        options.priority = d.priority.value_or(0);
        auto s = assetService().spineSkeleton(d.spine, std::make_shared<engine::Layer>(), options);
        // The location is set on the skeleton's prop after the build; world bounds read later
        // include it. The default of {0, 0} serves tests that compare parts of one skeleton with
        // each other, where the position cancels out.
        if (s) s->prop->setLoc(at);
        return s;
    }

    // Plays `animation` alone up to `time` (past its end holds the last pose).
    static void pose(spine::Skeleton& s, const std::string& animation, double time) {
        // A new state is made on each call, so no earlier animation is mixed in. The skeleton
        // itself is not reset between calls, which lets rest play the idle on top of the finished
        // opening.
        auto data = std::make_shared<spine::AnimationStateData>(s.data);
        spine::AnimationState state(data);
        // ASSERT needs a function that returns void and leaves just this one: the calling test
        // goes on with the pose it had, and is marked as failed.
        ASSERT_NE(s.data->findAnimation(animation), nullptr) << animation;
        // Not looped, which is what makes a time past the end hold the last pose. A looped
        // animation would start over.
        state.setAnimation(animation, false);
        state.update(time);
        state.apply(s);
        s.updateWorldTransform();
    }

    // Where the dialog puts the skeleton: the centre plus its offset, the right-anchored
    // windows 1200 or 1300 design units in from the right edge, the energy offer above the bottom.
    static engine::Vec2 place(const DialogSettings& d) {
        // The cases are told apart by address, so d must be the configuration's own object; a copy
        // of the upgrades settings would be placed as a centred screen. On a screen 1024 by 768
        // with offset (-600, 10), the right-anchored screens land at (424, 394), and the centred
        // ones at (-88, 394).
        const DialogsConfig& c = config.game.dialogs;
        const engine::Vec2 offset = config.size.unpack(d.offset);
        if (&d == &c.upgrades_screen || &d == &c.content_screen || &d == &c.charity_screen)
            return {SCREEN_WIDTH + offset.x, SCREEN_HEIGHT / 2 + offset.y};
        // No half height is added: y counts upwards from the bottom edge, so the offset alone is
        // the height.
        if (&d == &c.energy_screen) return {SCREEN_WIDTH / 2 + offset.x, offset.y};
        return {SCREEN_WIDTH / 2 + offset.x, SCREEN_HEIGHT / 2 + offset.y};
    }

    // An animation that is not there counts as 0 long. The failure itself is reported by pose,
    // which looks the name up again.
    static double duration(const spine::Skeleton& s, const std::string& animation) {
        const spine::Animation* a = s.data->findAnimation(animation);
        return a ? a->duration : 0;
    }

    // At rest: the opening played to its end, then the idle's first pose.
    static void rest(spine::Skeleton& s, const DialogSettings& d) {
        const std::string& assemble = d.animations.at("assemble");
        // The opening is posed at exactly its duration, its last moment. "assemble" must be in the
        // settings, since at() throws without it; "idle" is optional.
        pose(s, assemble, duration(s, assemble));
        if (d.animations.count("idle")) pose(s, d.animations.at("idle"), 0);
    }

    static engine::Vec2 centre(const engine::Rect& r) { return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2}; }

    // Uses EXPECT rather than ASSERT because the function returns a value. For an unknown slot the
    // failure is recorded and an empty rectangle is returned, so the caller can go on.
    static engine::Rect boundsOf(spine::Skeleton& s, const std::string& slot) {
        auto it = s.propsBySlot.find(slot);
        EXPECT_NE(it, s.propsBySlot.end()) << slot;
        return it == s.propsBySlot.end() ? engine::Rect{} : it->second->prop->worldBounds();
    }

    // Where a text box's letters land (its box reaches far beyond them).
    static engine::Rect lettersOf(const engine::TextBox& box) {
        // Without a string or a font there is nothing to measure, and the empty rectangle is then
        // dropped by the size limit in seen.
        if (box.string().empty() || !box.font()) return {};
        // The font measures at a whole size, so the text size is rounded first: 17.6 is measured
        // as 18.
        const engine::Vec2 extent = box.font()->measure(box.string(), static_cast<int>(std::lround(box.textSize())));
        const engine::Affine& m = box.worldMatrix();
        // Starts inside out, so that the first corner replaces all four values and the following
        // ones widen the rectangle.
        engine::Rect out{1e9, 1e9, -1e9, -1e9};
        for (const engine::Vec2& corner : box.textCorners(extent, m)) {
            // The corners are moved to world space before the minimum and maximum are taken, so
            // the result also encloses text that is turned or scaled.
            const engine::Vec2 p = m.apply(corner);
            out = {std::min(out.xMin, p.x), std::min(out.yMin, p.y), std::max(out.xMax, p.x), std::max(out.yMax, p.y)};
        }
        return out;
    }

    // The drawables a player would see: shown, not transparent, at least a pixel each way.
    static std::vector<engine::Rect> seen(spine::Skeleton& s) {
        std::vector<engine::Rect> out;
        for (spine::Slot* slot : s.drawOrder) {
            // A slot with no attachment or with alpha 0 draws nothing. An alpha just above 0 still
            // counts as seen.
            if (!slot->attachment || slot->a <= 0) continue;
            auto d = s.drawableFor(slot->attachment);
            if (!d || !d->prop || !d->prop->visible()) continue;
            // Text is measured by its letters, because the whole box would make it seem to reach
            // into places where nothing is drawn.
            engine::Rect r = d->isTextbox ? lettersOf(*d->textbox) : d->prop->worldBounds();
            // Both sides must reach one pixel: a strip 300 wide and 0.5 high is left out.
            if (r.width() >= 1 && r.height() >= 1) out.push_back(r);
        }
        return out;
    }

    static inline engine::Engine* eng = nullptr;
};

TEST_F(Screens, EverySlotTextAndAnimationTheSettingsNameIsThere) {
    for (const DialogSettings* d : all()) {
        SCOPED_TRACE(d->spine);
        auto s = build(*d);
        ASSERT_NE(s, nullptr) << "skeleton missing";
        // The text boxes are looked up below, so the skeleton is posed first.
        rest(*s, *d);
        const spine::SkeletonData& data = *s->data;
        for (const auto& [role, name] : d->animations) EXPECT_NE(data.findAnimation(name), nullptr) << role;
        // The three lists of a highlight group all hold slot names, so one loop serves them.
        for (const HighlightGroup& g : d->highlighting)
            for (const auto* list : {&g.tappable, &g.highlight, &g.zoom})
                for (const std::string& slot : *list) EXPECT_NE(data.findSlot(slot), nullptr) << slot;
        // Texts the settings give or shape become text boxes.
        std::vector<std::string> tags;
        // A tag may stand in more than one of the three tables and is then checked more than once,
        // which does no harm.
        for (const auto& [tag, text] : d->strings) tags.push_back(tag);
        for (const auto& [tag, offset] : d->offsets) tags.push_back(tag);
        for (const auto& [tag, size] : d->text_size) tags.push_back(tag);
        for (const std::string& tag : tags) EXPECT_TRUE(s->textboxes.count(tag)) << "text " << tag;
        // Every picture of the skeleton is served (text slots draw text instead).
        const std::string folder = d->spine.substr(0, d->spine.rfind('/') + 1);
        int pictures = 0;
        for (const auto& [id, entry] : data.defaultSkin->attachments) {
            const std::string& slot = data.slots()[entry.slotIndex - 1]->name;
            // A text slot is passed over unless the settings list it in ignoreText; then it is
            // drawn as a picture and its image must be in the bundle.
            if (slot.rfind("_text-", 0) == 0 &&
                std::find(d->ignoreText.begin(), d->ignoreText.end(), slot) == d->ignoreText.end())
                continue;
            const std::string image = folder + entry.attachment->name + ".png";
            EXPECT_TRUE(assetService().atlasFrame(image) || assetService().hasBundleFile(image)) << image;
            ++pictures;
        }
        EXPECT_GT(pictures, 0);
        // Slots drawn as pictures are pictures, not text boxes.
        for (const std::string& slot : d->ignoreText) {
            auto it = s->propsBySlot.find(slot);
            // An ASSERT, since the next line reads through the iterator.
            ASSERT_NE(it, s->propsBySlot.end()) << slot;
            EXPECT_FALSE(it->second->isTextbox) << slot;
        }
    }
}

TEST_F(Screens, EverySlotAndTextTheScreensCodeReachesIsThere) {
    const DialogsConfig& d = config.game.dialogs;
    // One screen with the slot names looked up in its data and the text tags that must have become
    // text boxes.
    struct Reached {
        const DialogSettings* screen;
        std::vector<std::string> slots;
        std::vector<std::string> texts;
    };
    // Holds the names that do not depend on a number; the loop below adds those that do, before
    // the table copies the whole.
    Reached start{&d.start_screen,
                  {"amount_upgrades", "amount_upgrades_ad", "_text-AMOUNT_UPGRADES-cc"},
                  {"GO", "GRAB_POWERUP", "START_YOUR_TRIP", "UPGRADES", "YOU_HAVE", "AMOUNT_UPGRADES", "SCORE"}};
    // The element is a std::string, not a character pointer, so that the joins with + below build
    // strings.
    for (const std::string n : {"1", "2", "3"}) {
        // For "2" this gives "button_plus_2", "button_plus_2_ad", "_text-PRICE_2-rc" and so on.
        // The names are looked up exactly as spelt, including the space in "powerup _icon_".
        for (const std::string& slot : {"button_plus_" + n, "button_plus_" + n + "_ad", "icon-plus_" + n,
                                        "_text-PRICE_" + n + "-rc", "coin_" + n, "powerup _icon_" + n})
            start.slots.push_back(slot);
        for (const std::string& tag : {"POWERUP_" + n + "_INFO", "POWERUP_" + n + "_INFO_1", "PRICE_" + n})
            start.texts.push_back(tag);
    }
    const std::vector<Reached> table = {
        start,
        {&d.upgrade_line,
         {"icon_upgrades", "button_buy", "button_buy_ad", "coin", "circle_1", "circle_2", "circle_3", "circle_4",
          "circle_5"},
         {"UPDATE_DISCRIPTION_1", "UPDATE_DISCRIPTION_2", "PRICE"}},
        {&d.upgrades_screen, {"button_home", "icon_close"}, {"TITLE"}},
        {&d.energy_screen, {"button_buy", "button_finish"}, {"PRISE", "BUY", "FINISH"}},
        {&d.pause_screen, {"batton_home", "button_continue"}, {"CONTINUE", "TITLE"}},
        {&d.win_screen,
         {"button_go", "button_home"},
         {"EXTRA_INFO", "GO", "NEVER_GIVE_UP", "SCORE", "DISTANCE", "YOUR_BEST", "STAT1", "STAT2"}},
        {&d.content_screen, {"button_home", "paginator", "paginator_a"}, {"TAP_TO_CONTINUE"}},
    };
    for (const Reached& r : table) {
        SCOPED_TRACE(r.screen->spine);
        auto s = build(*r.screen);
        ASSERT_NE(s, nullptr);
        rest(*s, *r.screen);
        // Slots are sought in the skeleton's data, while texts must exist as built text boxes: a
        // text slot that was built as a picture would not satisfy the second check.
        for (const std::string& slot : r.slots) EXPECT_NE(s->data->findSlot(slot), nullptr) << slot;
        for (const std::string& tag : r.texts) EXPECT_TRUE(s->textboxes.count(tag)) << "text " << tag;
    }
}

TEST_F(Screens, HighlightsAreHiddenAtRestAndTheirButtonsShow) {
    int groups = 0;
    for (const DialogSettings* d : all()) {
        SCOPED_TRACE(d->spine);
        auto s = build(*d);
        ASSERT_NE(s, nullptr);
        rest(*s, *d);
        // A highlight must not show until pressed, also part-way through the idle loop, yet
        // not be transparent outright: the pose hides a slot of alpha 0 whatever colour the
        // pressed button gives its drawable.
        std::vector<double> times = {0};
        // For an idle 2 seconds long the slots are looked at at 0 and at 1. A screen without an
        // idle is checked once, in the pose rest left.
        if (d->animations.count("idle")) times.push_back(duration(*s, d->animations.at("idle")) / 2);
        for (double t : times) {
            if (d->animations.count("idle")) pose(*s, d->animations.at("idle"), t);
            for (const HighlightGroup& g : d->highlighting) {
                for (const std::string& slot : g.highlight) {
                    // Alpha runs up to 255 here, so a highlight must lie above 0 and no higher
                    // than 1: 0.5 passes, while 0 and 255 both fail.
                    const double a = s->findSlot(slot)->a;
                    EXPECT_GT(a, 0) << slot << " at " << t;
                    EXPECT_LE(a, 1) << slot << " at " << t;
                }
                for (const std::string& slot : g.tappable) {
                    EXPECT_GT(s->findSlot(slot)->a, 0) << slot;
                    engine::Rect r = boundsOf(*s, slot);
                    // The product of the sides must exceed 100: a button of 10 by 10 fails, one of
                    // 11 by 10 passes.
                    EXPECT_GT(r.width() * r.height(), 100) << slot << " too small to press";
                }
                // Counted once for each time looked at, so a group on a screen with an idle adds 2
                // to the total: five such groups are enough to reach the 10 asked for below.
                ++groups;
            }
        }
    }
    EXPECT_GE(groups, 10);
}

TEST_F(Screens, ButtonTextsSitOnTheirButtons) {
    const DialogsConfig& d = config.game.dialogs;
    // The text box with this tag must lie over the middle of this slot's picture.
    struct Label {
        const DialogSettings* screen;
        std::string tag;
        std::string button;
    };
    const std::vector<Label> table = {
        {&d.start_screen, "GO", "button_go"},
        {&d.start_screen, "UPGRADES", "button_upgrade"},
        {&d.start_screen, "AMOUNT_UPGRADES", "amount_upgrades"},
        {&d.energy_screen, "BUY", "button_buy"},
        {&d.energy_screen, "FINISH", "button_finish"},
        {&d.pause_screen, "CONTINUE", "button_continue"},
        {&d.win_screen, "GO", "button_go"},
    };
    for (const Label& l : table) {
        SCOPED_TRACE(l.screen->spine + " " + l.tag);
        // Built at {0, 0}, because the text and its button move together and just the distance
        // between them matters.
        auto s = build(*l.screen);
        ASSERT_NE(s, nullptr);
        rest(*s, *l.screen);
        ASSERT_TRUE(s->textboxes.count(l.tag));
        const engine::Vec2 text = centre(s->textboxes.at(l.tag)->worldBounds());
        const engine::Rect button = boundsOf(*s, l.button);
        const engine::Vec2 middle = centre(button);
        // Centred texts are drawn in the middle of their box; the settings' offsets move it.
        EXPECT_LT(std::abs(text.x - middle.x), 0.15 * button.width()) << "x " << text.x << " vs " << middle.x;
        // The allowance grows with the button: on one 200 wide and 80 high, the text's middle may
        // be off by less than 30 sideways and less than 24 up or down.
        EXPECT_LT(std::abs(text.y - middle.y), 0.3 * button.height()) << "y " << text.y << " vs " << middle.y;
    }
}

TEST_F(Screens, EveryTextIsAtLeastSixteenPixels) {
    int texts = 0;
    for (const DialogSettings* d : all()) {
        auto s = build(*d);
        ASSERT_NE(s, nullptr) << d->spine;
        rest(*s, *d);
        for (const auto& [tag, box] : s->textboxes) {
            // Reads the size the built box really has, after the settings' scale and text sizes
            // have gone into the build, rather than the number in the settings.
            EXPECT_GE(box->textSize(), 16) << d->spine << " " << tag;
            ++texts;
        }
    }
    // Guards against screens that build without text boxes, which would leave the loop with
    // nothing to measure.
    EXPECT_GT(texts, 30);
}

TEST_F(Screens, TheFiveUpgradeLinesFitTheirWindow) {
    const DialogsConfig& d = config.game.dialogs;
    // Placed as the upgrades screen places its panel and its lines.
    const engine::Vec2 panelAt = place(d.upgrades_screen);
    auto panel = build(d.upgrades_screen, panelAt);
    ASSERT_NE(panel, nullptr);
    rest(*panel, d.upgrades_screen);
    // The slot's bounds are read after rest, so the window is taken where the finished opening
    // leaves it.
    const engine::Rect window = boundsOf(*panel, "panel");
    ASSERT_TRUE(panel->textboxes.count("TITLE"));
    const auto& title = panel->textboxes.at("TITLE");
    // A centred line's letters reach about a third of the text size below its box's middle.
    const double titleBottom = centre(title->worldBounds()).y - 0.35 * title->textSize();
    EXPECT_GE(window.xMin, 0);
    EXPECT_LE(window.xMax, SCREEN_WIDTH);
    // Larger than any position on the screen, so the first part measured replaces it.
    double lowest = 1e9;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const engine::Vec2 at{panelAt.x, panelAt.y - k * config.size.unpack(*d.upgrade_line.height)};
        auto line = build(d.upgrade_line, at);
        ASSERT_NE(line, nullptr);
        rest(*line, d.upgrade_line);
        const auto parts = seen(*line);
        // A line that shows nothing would fit any window, so it is ruled out first.
        ASSERT_FALSE(parts.empty());
        for (const engine::Rect& r : parts) {
            EXPECT_GE(r.xMin, window.xMin);
            EXPECT_LE(r.xMax, window.xMax);
            EXPECT_GE(r.yMin, window.yMin);
            // The top edge is held against the title rather than the window, which is the tighter
            // limit when the title stands inside the window.
            EXPECT_LT(r.yMax, titleBottom);
            lowest = std::min(lowest, r.yMin);
        }
    }
    // The bottom of the screen is at 0, so the lowest part of all five lines must stay above it.
    EXPECT_GT(lowest, 0);
}

TEST_F(Screens, TheEmptyLevelMarkerHasTheFilledMarkersSize) {
    // The game swaps the empty marker into the filled markers' regions, so a different size
    // would be squeezed.
    std::ifstream in(std::string(SKI_TEST_BUNDLE) + "spine/upgrades_screen/upgrades_screen_atlas.json");
    // Reads the atlas description directly as JSON, since the sizes compared are fields of that
    // file.
    ASSERT_TRUE(in.good());
    const nlohmann::json atlas = nlohmann::json::parse(in);
    const auto& frames = atlas.at("frames");
    ASSERT_TRUE(frames.contains("circle.png"));
    // The size of the whole picture, which an atlas keeps apart from the size of the trimmed frame
    // packed into it.
    const auto& empty = frames.at("circle.png").at("sourceSize");
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "upgrade_1/circle_" + std::to_string(k) + ".png";
        ASSERT_TRUE(frames.contains(name)) << name;
        const auto& filled = frames.at(name).at("sourceSize");
        // One pixel of difference is allowed: 40 against 41 passes, 40 against 42 does not.
        EXPECT_NEAR(empty.at("w").get<int>(), filled.at("w").get<int>(), 1) << name;
        EXPECT_NEAR(empty.at("h").get<int>(), filled.at("h").get<int>(), 1) << name;
    }
}

TEST_F(Screens, EachStoryAnimationEndsOnItsOwnPage) {
    const DialogSettings& d = config.game.dialogs.content_screen;
    // Each animation is paired with the page that must be showing when it has ended.
    const std::vector<std::pair<std::string, int>> table = {{"appear", 1}, {"page_1_down", 2}, {"page_2_down", 3}};
    // One skeleton is used for all three animations in the order of the table, so each starts from
    // the pose the one before it left.
    auto s = build(d);
    ASSERT_NE(s, nullptr);
    for (const auto& [animation, page] : table) {
        SCOPED_TRACE(animation);
        // A tenth of a second past the end makes sure the last keys have been applied.
        pose(*s, animation, duration(*s, animation) + 0.1);
        int pageSlots = 0;
        for (const std::string& slot : d.ignoreText) {
            const auto at = slot.find("PAGE_");
            if (at == std::string::npos) continue;
            // "PAGE_" is 5 characters long, so the digit stands at at + 5: for a name containing
            // "PAGE_2", '2' - '0' gives 2. One digit is read, which covers pages up to 9.
            const int n = slot[at + 5] - '0';
            ++pageSlots;
            // The page's own slots must be fully opaque and those of the other pages fully
            // transparent, within half a step of 255.
            EXPECT_NEAR(s->findSlot(slot)->a, n == page ? 255 : 0, 0.5) << slot;
        }
        // Makes sure the slots were found by name; had none contained "PAGE_", the loop would have
        // compared nothing.
        EXPECT_EQ(pageSlots, 6);
    }
}

TEST_F(Screens, ClosingsAndTheCreditsEndWithNothingOnScreen) {
    const DialogsConfig& d = config.game.dialogs;
    const std::vector<std::pair<const DialogSettings*, std::string>> table = {
        {&d.pause_screen, "disappear"},
        {&d.charity_screen, "disappear"},
        {&d.content_screen, "disappear"},
        {&d.credits_screen, "animation"},
    };
    const engine::Rect screen{0, 0, static_cast<double>(SCREEN_WIDTH), static_cast<double>(SCREEN_HEIGHT)};
    for (const auto& [settings, animation] : table) {
        SCOPED_TRACE(settings->spine + " " + animation);
        // Placed as on the real screen, because the check at the end asks whether things have left
        // it.
        auto s = build(*settings, place(*settings));
        ASSERT_NE(s, nullptr);
        const double end = duration(*s, animation);
        pose(*s, animation, end / 2);
        // Shows that the skeleton does draw something during the animation, so that the emptiness
        // at its end means something.
        EXPECT_FALSE(seen(*s).empty()) << "nothing shows half-way";
        pose(*s, animation, end + 0.1);
        for (const engine::Rect& r : seen(*s)) {
            // What is still drawn at the end is accepted if it lies wholly outside the screen.
            // Touching an edge counts as outside: on a screen 1024 wide, a part starting at x 1024
            // is off.
            const bool off =
                r.xMin >= screen.xMax || r.xMax <= screen.xMin || r.yMin >= screen.yMax || r.yMax <= screen.yMin;
            EXPECT_TRUE(off) << "still showing at " << r.xMin << "," << r.yMin << " " << r.width() << "x" << r.height();
        }
    }
}

TEST_F(Screens, TheCreditsRollEveryBlockThroughTheWindow) {
    const DialogSettings& d = config.game.dialogs.credits_screen;
    auto s = build(d, place(d));
    ASSERT_NE(s, nullptr);
    const double end = duration(*s, "animation");
    // Keeps the roll between 8 and 40 seconds, which also stops an animation that was not found,
    // whose duration is 0.
    EXPECT_GT(end, 8);
    EXPECT_LT(end, 40);
    // Every block of the roll is fully shown at some moment, inside the window.
    std::map<std::string, bool> shown;
    // Blocks are recognised by their slot name and begin as not shown. The ASSERT below wants at
    // least five, so that a change of names cannot empty the check.
    for (spine::Slot* slot : s->drawOrder)
        if (slot->name.rfind("credit_", 0) == 0) shown[slot->name] = false;
    ASSERT_GE(shown.size(), 5u);
    // Samples the roll ten times a second, so a block has to stay whole inside the window long
    // enough to be met by a sample.
    for (double t = 0; t <= end; t += 0.1) {
        pose(*s, "animation", t);
        // Read again after each pose, so the blocks are compared with the panel as it is at that
        // moment.
        const engine::Rect window = boundsOf(*s, "panel");
        // was refers to the value in the map, and it is set but not cleared: one good moment is
        // enough for a block.
        for (auto& [name, was] : shown) {
            spine::Slot* slot = s->findSlot(name);
            const engine::Rect r = boundsOf(*s, name);
            // Above 254.5 counts as fully opaque, leaving room for rounding below 255. Just the
            // top and bottom edges are compared, not the sides.
            if (slot->a > 254.5 && r.yMin >= window.yMin && r.yMax <= window.yMax) was = true;
        }
    }
    for (const auto& [name, was] : shown) EXPECT_TRUE(was) << name;
}

}  // namespace
