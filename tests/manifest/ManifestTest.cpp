// Walks what the game's data and code ask of the bundle and checks that the generated bundle
// has it, read through the game's own asset service and skeleton reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "config/levels/LevelModule.h"
#include "engine/platform/Engine.h"
#include "services/AssetService.h"
#include "skeleton/SkeletonData.h"
#include "tests/manifest/BundleServices.h"

namespace {
// The screens and the HUD are made by a later part of the generator; the audio has a test of its own.
const std::vector<std::string> SCREEN_PREFIXES = {
    "achievements/",
    "hud/",
    "powerups/",
    "spine/achievement_toast/",
    "spine/charity_screen/",
    "spine/content_screen/",
    "spine/credits_screen/",
    "spine/energy_screen/energy_screen",
    "spine/ftue/",
    "spine/level_start/",
    "spine/main_menu/",
    "spine/medal_shots/",
    "spine/medals/",
    "spine/pause_screen/",
    "spine/upgrades_screen/",
    "spine/win_screen/",
};

// Works by exclusion: apart from audio, whatever is not under a listed prefix belongs to this
// walk, so a new folder is checked without being named. One prefix,
// "spine/energy_screen/energy_screen", has no closing slash and drops just the files whose names
// begin that way; others in that folder stay in.
bool isWorldOrCharacter(const AssetEntry& e) {
    if (e.kind == "sound" || e.kind == "music") return false;
    return std::none_of(SCREEN_PREFIXES.begin(), SCREEN_PREFIXES.end(),
                        [&](const std::string& p) { return e.path.rfind(p, 0) == 0; });
}

// Keeps the whole list of entries, unlike a filtered one, and lets the tests choose with
// isWorldOrCharacter. The atlases are read once in the set-up, before served or any image check
// can give a true answer.
struct Manifest : ::testing::Test {
    static void SetUpTestSuite() {
        eng = startBundleServices();
        assetService().determineDeviceResolutionClass();
        entries = requiredAssets();
        // The outcome of each read is kept by path, so that the set-up goes on after a failed
        // atlas and the first test can name it.
        for (const AssetEntry& e : entries)
            if (e.kind == "atlas") atlasesRead[e.path] = assetService().loadAtlasMetadata(e.path, false);
    }
    static void TearDownTestSuite() {
        AssetService::destroy();
        delete eng;
    }
    // An image is served when its atlas has the frame, or when the file itself is there.
    static bool served(const std::string& image) {
        // The answer counts frames of all the atlases read in the set-up, including those of the
        // screens, which this walk does not check by themselves.
        return assetService().atlasFrame(image) || assetService().hasBundleFile(image);
    }

    static inline engine::Engine* eng = nullptr;
    static inline std::vector<AssetEntry> entries;
    static inline std::map<std::string, bool> atlasesRead;
};
}  // namespace

TEST_F(Manifest, EveryAtlasFontAndImageOfTheWorldAndCharactersIsInTheBundle) {
    int checked = 0;
    for (const AssetEntry& e : entries) {
        if (!isWorldOrCharacter(e)) continue;
        ++checked;
        if (e.kind == "atlas") {
            // The set-up stored a result for each atlas entry, so the lookup finds one. A path
            // without a result would be added as false and fail here.
            EXPECT_TRUE(atlasesRead[e.path]) << "atlas cannot be read: " << e.path;
        } else if (e.kind == "font") {
            EXPECT_TRUE(assetService().hasBundleFile(e.path)) << "font missing: " << e.path;
        } else if (e.kind == "image") {
            // An entry marked as atlas art may come from a frame or from a file of its own. One
            // not marked so must be a file, even if some atlas has a frame of that name.
            if (e.atlas) {
                const AtlasFrame* frame = assetService().atlasFrame(e.path);
                EXPECT_TRUE(frame || assetService().hasBundleFile(e.path)) << "image missing: " << e.path;
            } else {
                EXPECT_TRUE(assetService().hasBundleFile(e.path)) << "image file missing: " << e.path;
            }
        }
    }
    // A floor against a walk that has lost its entries: with 100 or fewer checked, the test fails
    // even if nothing was found wanting.
    EXPECT_GT(checked, 100);
}

TEST_F(Manifest, EverySkeletonHasWhatTheGameAsksOfIt) {
    std::set<std::string> checked;
    for (const AssetEntry& e : entries) {
        if (e.kind != "skeleton" || !isWorldOrCharacter(e)) continue;
        SCOPED_TRACE(e.path);
        // Recorded before reading, so a file that cannot be read fails for that reason and not a
        // second time in the coverage check at the end.
        checked.insert(e.path);
        std::shared_ptr<spine::Skeleton> s;
        try {
            s = assetService().spineSkeleton(e.path, nullptr, {});
        } catch (const std::exception& error) {
            ADD_FAILURE() << "cannot read: " << error.what();
            continue;
        }
        // Goes on to the next skeleton, so a single run names all the files that are not there.
        if (!s) {
            ADD_FAILURE() << "skeleton file missing";
            continue;
        }
        const spine::SkeletonData& data = *s->data;
        for (const auto& slot : e.slots) EXPECT_NE(data.findSlot(slot), nullptr) << "slot " << slot;
        for (const auto& skin : e.skins) EXPECT_NE(data.findSkin(skin), nullptr) << "skin " << skin;
        for (const auto& a : e.animations) EXPECT_NE(data.findAnimation(a), nullptr) << "animation " << a;
        for (const auto& tag : e.texts) {
            // The prefix ends with a hyphen so that a tag does not match a longer one:
            // "_text-PRICE-" is not the start of "_text-PRICE_1-rc".
            bool found = std::any_of(data.slots().begin(), data.slots().end(),
                                     [&](const auto& slot) { return slot->name.rfind("_text-" + tag + "-", 0) == 0; });
            EXPECT_TRUE(found) << "text slot for " << tag;
        }
        for (const auto& [slot, keys] : e.attachments) {
            for (const auto& key : keys) {
                // No skin has been chosen on this skeleton, so an attachment that belongs to a
                // named skin may not be found through it; the skins are then searched one by one.
                // The slot is tested first, because its index is needed there. The capture names
                // slot again because C++17 does not let a lambda capture a structured binding
                // directly.
                bool found = data.findSlot(slot) &&
                             (s->getAttachment(slot, key) ||
                              std::any_of(data.skins.begin(), data.skins.end(), [&, &slot = slot](const auto& skin) {
                                  return skin->getAttachment(data.findSlotIndex(slot), key);
                              }));
                EXPECT_TRUE(found) << "attachment " << slot << "/" << key;
            }
        }
        // Every picture of every skin is served from the bundle (text slots draw text instead).
        std::vector<const spine::Skin*> skins;
        if (data.defaultSkin) skins.push_back(data.defaultSkin.get());
        for (const auto& skin : data.skins) skins.push_back(skin.get());
        for (const spine::Skin* skin : skins) {
            for (const auto& [id, entry] : skin->attachments) {
                // slotIndex starts at 1, so one is taken off to index the slots.
                const auto& slotName = data.slots()[entry.slotIndex - 1]->name;
                if (slotName.rfind("_text-", 0) == 0) continue;
                // The attachment's name is taken relative to the skeleton's own folder, and the
                // extension is added here.
                std::string image = folderOf(e.path) + entry.attachment->name + ".png";
                EXPECT_TRUE(served(image)) << "picture " << image << " of skin " << skin->name;
            }
        }
    }
    // The walk covered at least the skeletons the tables name themselves: the skier's and the
    // track objects'.
    std::set<std::string> named = {config.game.skier.spine, config.game.skier.spine_ffwd};
    // Objects without a skeleton add nothing. Several objects may share a file, and the set counts
    // it once.
    for (const auto& [name, kind] : config.game.objects)
        if (kind.spine) named.insert(kind.spine->file);
    EXPECT_GE(checked.size(), named.size());
    // The size comparison above would pass with the wrong files, so each named path is looked up
    // as well.
    for (const auto& path : named) EXPECT_TRUE(checked.count(path)) << "not checked: " << path;
}

TEST_F(Manifest, EveryAnimationAnObjectRowListsIsInItsSkeleton) {
    std::set<std::string> checked;
    for (const auto& [name, kind] : config.game.objects) {
        if (!kind.spine) continue;
        SCOPED_TRACE(name);
        // Remembers the kinds that have a skeleton; the second half of the test measures the
        // placed kinds against this set.
        checked.insert(name);
        auto s = assetService().spineSkeleton(kind.spine->file, nullptr, {});
        ASSERT_NE(s, nullptr) << kind.spine->file;
        // The skin is optional, and a row without one is not checked for it.
        if (kind.spine->skin) {
            EXPECT_NE(s->data->findSkin(*kind.spine->skin), nullptr) << *kind.spine->skin;
        }
        // A row that lists no animations would make the loop below pass with nothing checked.
        EXPECT_FALSE(kind.spine->animations.empty());
        // Each role maps to a list of animation names, and all the names in the list must exist,
        // not just the first.
        for (const auto& [role, names] : kind.spine->animations)
            for (const auto& a : names) EXPECT_NE(s->data->findAnimation(a), nullptr) << role << " -> " << a;
    }
    // Every obstacle, coin and pickup the gameplay rows place is a skeleton, so each was checked.
    std::set<std::string> placed;
    // Collects from the spawn rows the kinds that are really placed. A kind the object table does
    // not know ends the test, because its class is read on the next line.
    for (const SpawnRow& row : levels::distributions())
        for (const auto& kind : row.objects) {
            auto found = config.game.objects.find(kind);
            ASSERT_NE(found, config.game.objects.end()) << kind;
            // Kinds of class "GameObject" are left out, so they may be placed without having a
            // skeleton.
            if (found->second.class_ != "GameObject") placed.insert(kind);
        }
    ASSERT_FALSE(placed.empty());
    // The first loop added just the kinds with a skeleton, so a placed kind that has none fails
    // here.
    for (const auto& kind : placed) EXPECT_TRUE(checked.count(kind)) << "not checked: " << kind;
}
