/*
 * Checks the HUD medal, the medal shot and the achievement toast by what they leave behind: the
 * playing animation, the sounds, the text boxes and the number of items in a layer.
 * takePlayedSounds hands over the sounds since the last call and empties the list, so each step
 * can be judged alone.
 */
#include <algorithm>

#include "config/Screen.h"
#include "engine/scene/Deck.h"
#include "game/AchTracker.h"
#include "game/Hud.h"
#include "game/skeletons/AchievementToast.h"
#include "game/skeletons/HudMedal.h"
#include "game/skeletons/MedalShot.h"
#include "services/AssetService.h"
#include "services/AtlasDeck.h"
#include "services/AudioService.h"
#include "tests/skeletons/SkeletonsFixture.h"

namespace {

using HudSkeletonsTest = SkeletonsFixture;

TEST_F(HudSkeletonsTest, EachMedalKindBuildsItsOwnSkeleton) {
    for (const char* kind : {"bronze", "silver", "gold"}) {
        auto medal = std::make_shared<HudMedal>(layer, kind);
        ASSERT_NE(medal->skeleton, nullptr) << kind;
        EXPECT_EQ(medal->settings.spine.file, config.game.hud.medals.at(kind).spine.file);
        medal->start();
        EXPECT_EQ(playing(*medal->animationState), "animation") << kind;
        medal->destroy();
    }
    EXPECT_THROW(HudMedal(layer, "tin"), std::out_of_range);
}

// Each shot plays one cheer and then "photo". The set gathers the cheers heard over 40 shots; a
// longer CHEERS list may need more shots for the last check to hold.
TEST_F(HudSkeletonsTest, AMedalShotCheersOnceAndSnapsThePhoto) {
    std::set<std::string> cheers;
    for (int i = 0; i < 40; ++i) {
        auto shot = std::make_shared<MedalShot>(layer, i % 2 ? "gold" : "silver");
        EXPECT_EQ(shot->duration(), 2.67);
        // No start is called: building the shot is enough to play both sounds.
        auto sounds = audioService().takePlayedSounds();
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[1], "photo");
        EXPECT_TRUE(std::count(std::begin(MedalShot::CHEERS), std::end(MedalShot::CHEERS), sounds[0])) << sounds[0];
        cheers.insert(sounds[0]);
        shot->destroy();
    }
    EXPECT_EQ(cheers.size(), std::size(MedalShot::CHEERS)) << "every cheer comes up in 40 shots";
}

TEST_F(HudSkeletonsTest, AToastShowsTheRowsLinesTwiceAndItsIconThenGoes) {
    const AchievementRow& row = config.game.achievements.at("sochi");
    // If the two lines were equal, the cases below could not notice them being swapped.
    ASSERT_NE(row.name1, row.name2);
    auto toast = std::make_shared<AchievementToast>(layer, "sochi");
    toast->position({SCREEN_WIDTH, SCREEN_HEIGHT});
    toast->run();
    EXPECT_EQ(audioService().takePlayedSounds(), (std::vector<std::string>{"achievement"}));
    frames(2);
    const auto& boxes = toast->skeleton->textboxes;
    struct Case {
        const char* tag;
        const std::string& text;
    } cases[] = {{"ACHIEVEMENT_A", row.name1},
                 {"ACHIEVEMENT_A_HI", row.name1},
                 {"ACHIEVEMENT_B", row.name2},
                 {"ACHIEVEMENT_B_HI", row.name2}};
    for (const Case& c : cases) {
        ASSERT_TRUE(boxes.count(c.tag)) << c.tag;
        EXPECT_EQ(boxes.at(c.tag)->string(), c.text) << c.tag;
    }
    auto icon = toast->skeleton->propsBySlot.find("achievement_icon");
    ASSERT_NE(icon, toast->skeleton->propsBySlot.end());
    // The icon's own frame of its atlas, not the toast's placeholder picture.
    auto deck = std::dynamic_pointer_cast<AtlasDeck>(icon->second->prop->deck());
    // The cast gives null for any other kind of deck, so this also proves that the icon is drawn
    // from an atlas.
    ASSERT_NE(deck, nullptr);
    const AtlasFrame* frame = assetService().atlasFrame(row.icon);
    ASSERT_NE(frame, nullptr) << row.icon;
    ASSERT_TRUE(deck->frame());
    EXPECT_EQ(deck->frame()->image, frame->image);
    EXPECT_EQ(deck->frame()->uv.u0, frame->uv.u0);
    EXPECT_EQ(deck->frame()->uv.v0, frame->uv.v0);

    // 5.3 s at 60 frames a second is 318. Two frames have passed, so 315 more make 317 and the
    // toast is still up; the next two reach 319, past its end.
    frames(318 - 3);  // 5.3 s after run
    EXPECT_NE(toast->skeleton, nullptr);
    frames(2);
    // The test still owns the toast object; it is the skeleton that has been let go.
    EXPECT_EQ(toast->skeleton, nullptr);
    EXPECT_EQ(layer->size(), 0u);
}

TEST_F(HudSkeletonsTest, ACompletedAchievementToastsOnTheHudLayerAtTheTopRight) {
    // The HUD keeps its own items in this layer, so the test compares with the earlier size rather
    // than with zero.
    size_t before = gc().hud()->layer->size();
    // One report of this distance completes an achievement, and the single sound shows that
    // exactly one toast was announced.
    gc().achTracker()->reportTotal("distance", u(120000));
    EXPECT_EQ(audioService().takePlayedSounds(), (std::vector<std::string>{"achievement"}));
    EXPECT_GT(gc().hud()->layer->size(), before) << "the toast draws in the HUD's layer";
    // 400 frames are about 6.7 s, longer than the 5.3 s a toast stays.
    frames(400);
    EXPECT_EQ(gc().hud()->layer->size(), before) << "and leaves it when it has run";
}

// The error type differs from that of an unknown medal kind, which gives std::out_of_range.
TEST_F(HudSkeletonsTest, AToastOfAnUnknownAchievementIsRefused) {
    EXPECT_THROW(AchievementToast(layer, "moon"), std::invalid_argument);
}

}  // namespace
