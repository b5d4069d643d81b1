/*
 * Draws the character skeletons, reads their JSON back with the game's reader and checks the
 * result against the asset list and the game config. The suite setup sets the screen size, loads
 * the config and registers the art before it draws, because the asset entries and the size
 * multiplier are needed by then. Asset entry, art and parsed data are kept together by path in one
 * static map that the tests share. Some tests compare names, images and JSON keys, while others
 * sample animations through Pose and measure where bones and edges end up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "skeleton/Animation.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/Skin.h"
#include "skeleton/Slot.h"
#include "skeleton/SlotData.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/characters/Brek.h"
#include "tools/bundlegen/characters/BrekRocket.h"
#include "tools/bundlegen/characters/Chasers.h"
#include "tools/bundlegen/characters/Coach.h"
#include "tools/bundlegen/characters/Fans.h"
#include "tools/bundlegen/characters/MagnetIndicator.h"
#include "tools/bundlegen/characters/SkierFigure.h"
#include "tools/bundlegen/characters/Vantrel.h"
#include "tools/bundlegen/characters/Xray.h"
#include "tools/bundlegen/writers/ImageCodec.h"

namespace bundlegen {
namespace {

// Keeps the trailing slash: "spine/fans/a.json" gives "spine/fans/". Without a slash, npos + 1
// wraps to 0 and the result is empty.
std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }
// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// One skeleton asset in three stages: what was asked for, what was drawn (JSON text and canvases),
// and what the reader made of that text.
struct Drawn {
    AssetEntry entry;
    SkeletonArt art;
    std::shared_ptr<spine::SkeletonData> data;
};

// A skeleton read back by the game's reader and posed bone by bone in the editor's frame (y up).
class Pose {
public:
    explicit Pose(const std::shared_ptr<spine::SkeletonData>& data) : _data(data), _skeleton(data) {}

    // Starts again from the bind pose on each call, so samples don't build on one another and
    // times may come in any order. The skin is set first, so that the bind pose is taken with it
    // in place; it stays set for later calls that name none. An empty animation name leaves the
    // plain bind pose. World transforms come last, as they depend on the local values the
    // animation has just changed.
    void at(const std::string& animation, double time, const std::optional<std::string>& skin = std::nullopt) {
        if (skin) _skeleton.setSkin(*skin);
        _skeleton.setToBindPose();
        if (!animation.empty()) _data->findAnimation(animation)->apply(_skeleton, time, true);
        for (spine::Bone& b : _skeleton.bones) b.updateWorldTransform(false, false);
    }
    const spine::Bone& bone(const std::string& name) const {
        // The reader numbers bones from 1, while the vector starts at 0.
        return _skeleton.bones.at(_data->findBoneIndex(name) - 1);
    }
    // Left and right edges of everything the slots show, in skeleton units.
    std::pair<double, double> span() const {
        double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
        for (const spine::Slot& slot : _skeleton.slots) {
            const spine::RegionAttachment* a = slot.attachment;
            // Slots without an attachment or with zero alpha show nothing and must not widen the
            // span. Partly transparent ones still count.
            if (!a || slot.a == 0) continue;
            const spine::Bone& b = slot.bone;
            double r = a->rotation * std::numbers::pi / 180;
            for (double sx : {-0.5, 0.5})
                for (double sy : {-0.5, 0.5}) {
                    // Turns a corner about the region's centre, then moves it to the region's
                    // place on the bone. A 100 by 40 region at the bone's origin, turned 90
                    // degrees, has its (+0.5, +0.5) corner at (-20, 50).
                    double lx = a->x + sx * a->width * std::cos(r) - sy * a->height * std::sin(r);
                    double ly = a->y + sx * a->width * std::sin(r) + sy * a->height * std::cos(r);
                    // Only the horizontal world coordinate is needed, so the bone's second matrix
                    // row is left out.
                    double x = lx * b.m00 + ly * b.m01 + b.worldX;
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        }
        // If no slot shows anything, the two limits keep their starting values and the left edge
        // is greater than the right.
        return {lo, hi};
    }

private:
    std::shared_ptr<spine::SkeletonData> _data;
    spine::Skeleton _skeleton;
};

class CharacterArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setScreenSize(1024, 768);
        loadConfigModule();
        Brek::registerArt(_catalog);
        BrekRocket::registerArt(_catalog);
        Chasers::registerArt(_catalog);
        Vantrel::registerArt(_catalog);
        Coach::registerArt(_catalog);
        Fans::registerArt(_catalog);
        MagnetIndicator::registerArt(_catalog);
        Xray::registerArt(_catalog);
        for (const AssetEntry& e : requiredAssets()) {
            // Atlas paths are gathered from the whole asset list, for the later check that an
            // attachment's atlas is really among the required assets.
            if (e.kind == "atlas") _atlases.insert(e.path);
            // Skeletons without a registered drawer are passed over here; the test of the
            // characters named in the data reports those that should have had one.
            if (e.kind != "skeleton" || !_catalog.findSkeleton(e.path)) continue;
            Drawn d{e, (*_catalog.findSkeleton(e.path))(ArtRequest{e, config.size.multiplier()}), nullptr};
            d.data = spine::SkeletonJson().readSkeletonData(d.art.text);
            _drawn.emplace(e.path, std::move(d));
        }
    }
    // Frees the canvases and parsed skeletons when the suite ends instead of at static
    // destruction.
    static void TearDownTestSuite() { _drawn.clear(); }

    // Throws for a path that was not drawn, where operator[] would quietly add an empty entry.
    static const Drawn& drawn(const std::string& path) { return _drawn.at(path); }

    static ArtCatalog _catalog;
    static std::map<std::string, Drawn> _drawn;
    static std::set<std::string> _atlases;
};

ArtCatalog CharacterArt::_catalog;
std::map<std::string, Drawn> CharacterArt::_drawn;
std::set<std::string> CharacterArt::_atlases;

TEST_F(CharacterArt, EveryCharacterTheDataNamesIsDrawn) {
    const GameConfig& g = config.game;
    // Paths go into a set, so characters that share a skeleton file count once.
    std::set<std::string> expected{g.skier.spine, g.skier.spine_ffwd, g.skier.magnet_indicator.spine.file,
                                   g.coach.spine};
    for (const auto& [kind, chaser] : g.skier.chaser_types) expected.insert(chaser.spine.file);
    for (const auto& competitor : g.competitors) expected.insert(competitor.spine);
    // Of the objects, only those with skeletons in these two folders are expected; the others are
    // outside this test.
    for (const auto& [name, kind] : g.objects)
        if (kind.spine && (startsWith(kind.spine->file, "spine/fans/") || startsWith(kind.spine->file, "spine/xray/")))
            expected.insert(kind.spine->file);
    for (const std::string& path : expected) EXPECT_TRUE(_drawn.count(path)) << path;
    // A floor on the number of distinct files, so that a config that lost its characters cannot
    // pass with a nearly empty loop.
    EXPECT_GE(expected.size(), 16u);
}

TEST_F(CharacterArt, EachSkeletonHoldsWhatTheGameReachesByName) {
    for (const auto& [path, d] : _drawn) {
        SCOPED_TRACE(path);
        for (const std::string& slot : d.entry.slots) EXPECT_NE(d.data->findSlot(slot), nullptr) << slot;
        for (const std::string& skin : d.entry.skins) EXPECT_NE(d.data->findSkin(skin), nullptr) << skin;
        for (const std::string& animation : d.entry.animations)
            EXPECT_NE(d.data->findAnimation(animation), nullptr) << animation;
        // What the code sets by key must be found from every skin the game may have set.
        for (const auto& [slot, keys] : d.entry.attachments) {
            // One skeleton goes through the skins in turn, so a key is also looked up after a
            // change from another skin, not just on a fresh skeleton.
            spine::Skeleton skeleton(d.data);
            for (const std::string& key : keys) {
                // Without listed skins no setSkin call is made, and the key has to be found on the
                // skeleton as built.
                if (d.entry.skins.empty()) {
                    EXPECT_NE(skeleton.getAttachment(slot, key), nullptr) << slot << " " << key;
                }
                for (const std::string& skin : d.entry.skins) {
                    skeleton.setSkin(skin);
                    EXPECT_NE(skeleton.getAttachment(slot, key), nullptr) << skin << " " << slot << " " << key;
                }
            }
        }
    }
}

TEST_F(CharacterArt, EveryAttachmentHasItsImageInTheAtlasThatServesIt) {
    for (const auto& [path, d] : _drawn) {
        SCOPED_TRACE(path);
        // The default skin is held apart from the named ones and may be null. It gets the name
        // "default" here, which picks the atlas rule below.
        std::vector<std::pair<std::string, const spine::Skin*>> skins{{"default", d.data->defaultSkin.get()}};
        for (const auto& skin : d.data->skins) skins.emplace_back(skin->name, skin.get());
        for (const auto& [name, skin] : skins) {
            if (!skin) continue;
            for (const auto& [key, e] : skin->attachments) {
                // Images lie beside the skeleton file: attachment "head" of "spine/a/b.json" is
                // looked up as "spine/a/head.png".
                std::string image = folderOf(path) + e.attachment->name + ".png";
                auto it = d.art.images.find(image);
                ASSERT_NE(it, d.art.images.end()) << image;
                // The image is the attachment's region, at its design size.
                EXPECT_NEAR(it->second->width(), e.attachment->width, 0.01) << image;
                EXPECT_NEAR(it->second->height(), e.attachment->height, 0.01) << image;
                // A skin's images come from that skin's atlas; shared ones from the skeleton's
                // own atlas or one of its skins' (the asset service looks them up by path).
                std::vector<std::string> atlases;
                // A skin with an atlas of its own may use that one only. The default skin may use
                // the skeleton's atlas or that of any skin, and a named skin without its own falls
                // back to the skeleton's.
                if (auto skinAtlas = d.entry.skin_atlases.find(name); skinAtlas != d.entry.skin_atlases.end())
                    atlases = {skinAtlas->second};
                else if (name == "default") {
                    if (d.entry.atlas) atlases.push_back(*d.entry.atlas);
                    for (const auto& [s, atlas] : d.entry.skin_atlases) atlases.push_back(atlas);
                } else if (d.entry.atlas) {
                    atlases = {*d.entry.atlas};
                }
                if (atlases.empty()) continue;  // served as a plain file
                // An atlas serves an image when it is a required asset and the image lies under
                // its folder: "spine/a/x.atlas" covers "spine/a/head.png" but not
                // "spine/b/head.png". The atlas's contents are not looked at.
                bool held = std::any_of(atlases.begin(), atlases.end(), [&](const std::string& atlas) {
                    return _atlases.count(atlas) && startsWith(image, folderOf(atlas));
                });
                EXPECT_TRUE(held) << image << " in skin " << name;
            }
        }
    }
}

TEST_F(CharacterArt, SkinsRecolourTheirOwnParts) {
    const Drawn& brek = drawn(config.game.skier.spine);
    // With a single skin there would be no second picture to compare, and the test would pass
    // without checking anything.
    ASSERT_GE(brek.data->skins.size(), 2u);
    const spine::Skin& first = *brek.data->skins.front();
    for (const auto& [key, e] : first.attachments) {
        std::vector<std::vector<uint8_t>> pictures;
        for (const auto& skin : brek.data->skins) {
            // The slot and key are the same across skins, but the attachment's own name, and so
            // its image, may differ. That is why the image path is built from the attachment found
            // and not from the key.
            const spine::RegionAttachment* a = skin->getAttachment(e.slotIndex, e.key);
            ASSERT_NE(a, nullptr) << skin->name << " lacks " << e.key;
            pictures.push_back(
                ImageCodec::png(brek.art.images.at(folderOf(brek.entry.path) + a->name + ".png")->surface()));
        }
        // Compares each later skin with the first one; two later skins are not compared with each
        // other.
        for (size_t i = 1; i < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures[0]) << e.key;
    }
    // Shared parts are not duplicated into the skins: the default skin never shadows them.
    for (const auto& [key, e] : first.attachments)
        EXPECT_EQ(brek.data->defaultSkin->getAttachment(e.slotIndex, e.key), nullptr) << e.key;
}

TEST_F(CharacterArt, SkinnedPartsShowFromTheFirstSkinChange) {
    // The game builds the skier, poses it, then sets the environment's skin: a first skin change
    // leaves the slots as they are, so the skinned parts must come from the running animation.
    const auto& a = config.game.skier.default_speed.animations;
    for (const auto& [path, running] : std::vector<std::pair<std::string, std::string>>{
             {config.game.skier.spine, a.at("running")}, {config.game.skier.spine_ffwd, a.at("running_ffwd")}}) {
        const Drawn& d = drawn(path);
        for (const std::string& skin : d.entry.skins) {
            SCOPED_TRACE(path + " " + skin);
            spine::Skeleton skeleton(d.data);
            // Keeps the order described above: bind pose first, while no skin is set, then the
            // skin, then the animation. Setting the skin earlier would fill the slots from the
            // bind pose and hide an animation that lacks attachment keys.
            skeleton.setToBindPose();
            skeleton.setSkin(skin);
            d.data->findAnimation(running)->apply(skeleton, 0.01, true);
            const spine::Skin* own = d.data->findSkin(skin);
            for (const auto& [key, e] : own->attachments) {
                const spine::Slot& slot = skeleton.slots.at(e.slotIndex - 1);
                // Only the attachment a slot shows in its setup is checked. A skin may hold
                // further pictures for the same slot, which the running animation need not show.
                if (slot.data.attachmentName != e.key) continue;
                // Compares pointers, so a like-named attachment from another skin does not pass.
                EXPECT_EQ(slot.attachment, e.attachment.get()) << slot.name;
            }
        }
    }
}

// The animations the game plays looped, by skeleton file.
std::map<std::string, std::set<std::string>> loopedAnimations() {
    // Config maps a role such as "idle" to the animation's name in the file, so names are looked
    // up by role. Several users of one file add to the same set, and at() throws if a required
    // role is missing. Objects may lack "idle", and theirs is a list of names.
    const GameConfig& g = config.game;
    std::map<std::string, std::set<std::string>> loops;
    const auto& a = g.skier.default_speed.animations;
    for (const char* role : {"running", "obstacle_hit", "death_idle"}) loops[g.skier.spine].insert(a.at(role));
    loops[g.skier.spine_ffwd].insert(a.at("running_ffwd"));
    for (const auto& [kind, chaser] : g.skier.chaser_types)
        loops[chaser.spine.file].insert(chaser.spine.animations.at("idle"));
    loops[g.skier.magnet_indicator.spine.file].insert(g.skier.magnet_indicator.spine.animations.at("idle"));
    loops[g.coach.spine].insert(g.coach.animations.at("idle"));
    for (const auto& c : g.competitors) loops[c.spine].insert(c.animations.at("running"));
    for (const auto& [name, kind] : g.objects)
        if (kind.spine && kind.spine->animations.count("idle"))
            for (const std::string& n : kind.spine->animations.at("idle")) loops[kind.spine->file].insert(n);
    return loops;
}

TEST_F(CharacterArt, LoopsEndWhereTheyBegin) {
    for (const auto& [path, names] : loopedAnimations()) {
        if (!_drawn.count(path)) continue;
        const Drawn& d = drawn(path);
        // Keys are read from the raw JSON, where first and last values can be compared as written;
        // the parsed data supplies only the duration.
        auto file = nlohmann::json::parse(d.art.text);
        for (const std::string& name : names) {
            SCOPED_TRACE(path + " " + name);
            const auto& animation = file["animations"][name];
            double duration = d.data->findAnimation(name)->duration;
            ASSERT_GT(duration, 0);
            for (const char* owner : {"bones", "slots"}) {
                if (!animation.contains(owner)) continue;
                for (const auto& [part, timelines] : animation[owner].items())
                    for (const auto& [type, keys] : timelines.items()) {
                        SCOPED_TRACE(part + " " + type);
                        EXPECT_EQ(keys.front()["time"].get<double>(), 0);
                        // Attachment swaps hold their last key to the end; everything else keys it.
                        if (type == "attachment") continue;
                        // A timeline that stopped before the end would hold its last value for a
                        // while and then jump back or stall when the loop restarts.
                        EXPECT_DOUBLE_EQ(keys.back()["time"].get<double>(), duration);
                        // Angles are compared modulo 360: keys of 0 and 360 make a full turn and
                        // close the loop, while 0 and 350 leave a 10 degree jump.
                        if (type == "rotate")
                            EXPECT_NEAR(
                                std::remainder(keys.back()["angle"].get<double>() - keys.front()["angle"].get<double>(),
                                               360),
                                0, 1e-9);
                        else
                            for (const char* value : {"x", "y", "color"})
                                if (keys.front().contains(value)) {
                                    EXPECT_EQ(keys.front()[value], keys.back()[value]) << value;
                                }
                    }
            }
        }
    }
}

TEST_F(CharacterArt, SkiersKeepTheirSkisOnTheSnowWhileTheyStride) {
    const auto& a = config.game.skier.default_speed.animations;
    const std::vector<std::pair<std::string, std::string>> strides = {
        {config.game.skier.spine, a.at("running")},
        {config.game.competitors.front().spine, config.game.competitors.front().animations.at("running")},
        {config.game.skier.spine_ffwd, a.at("running_ffwd")}};
    for (const auto& [path, animation] : strides) {
        SCOPED_TRACE(path);
        const Drawn& d = drawn(path);
        Pose pose(d.data);
        pose.at(animation, 0);
        // Heights at time 0 are the reference for all later samples, so the test asks for steady
        // skis and not for a particular snow level.
        double startFront = pose.bone("ski_front").worldY, startBack = pose.bone("ski_back").worldY;
        // Skiing, the skis stay on the snow; on the rocket they ride it, bobbing with it.
        double tolerance = path == config.game.skier.spine_ffwd ? 8 : 2;
        double duration = d.data->findAnimation(animation)->duration;
        double travel = 0;
        // Takes 41 samples, from time 0 to the full duration with both ends included.
        for (int i = 0; i <= 40; ++i) {
            pose.at(animation, duration * i / 40);
            for (const char* ski : {"ski_front", "ski_back"}) {
                // The remainder brings the angle into -180 to 180, so a world rotation of 359.8
                // counts as -0.2 and passes as level.
                EXPECT_NEAR(std::remainder(pose.bone(ski).worldRotation, 360), 0, 0.5) << ski;
            }
            EXPECT_NEAR(pose.bone("ski_front").worldY, startFront, tolerance);
            EXPECT_NEAR(pose.bone("ski_back").worldY, startBack, tolerance);
            // Keeps the widest horizontal gap between the two skis over the whole cycle.
            travel = std::max(travel, std::abs(pose.bone("ski_front").worldX - pose.bone("ski_back").worldX));
        }
        // The skis slide fore and aft: a stride, not a glide.
        if (path != config.game.skier.spine_ffwd) {
            EXPECT_GT(travel, 50);
        }
    }
}

TEST_F(CharacterArt, ChasersRunBehindTheSkierAndCatchHimWhenTheLivesAreOut) {
    const SkierConfig& s = config.game.skier;
    Pose brek(drawn(s.spine).data);
    // A skin is needed for the span, as parts that exist only in skins would otherwise be missing
    // and his back edge would come out wrong.
    brek.at(s.default_speed.animations.at("running"), 0, "finland");
    // Adding a span edge to a config position takes skeleton units and config units to be the same
    // size. The left edge is his back, since the chasers come from the left.
    double skierBack = s.position.x + brek.span().first;
    for (const auto& [kind, chaser] : s.chaser_types) {
        SCOPED_TRACE(kind);
        const Drawn& d = drawn(chaser.spine.file);
        Pose pose(d.data);
        const std::string animation = chaser.spine.animations.at("idle");
        double duration = d.data->findAnimation(animation)->duration;
        double front = std::numeric_limits<double>::lowest();
        // Finds the furthest reach to the right over 12 steps of the loop. The end time is left
        // out because a closed loop shows the same pose there as at 0.
        for (int i = 0; i < 12; ++i) {
            pose.at(animation, duration * i / 12);
            front = std::max(front, pose.span().second);
        }
        double rootAtFullLives = s.chasers.initial_position.x + chaser.offset.x;
        double bob = chaser.variation ? chaser.variation->amplitude : 0;
        // With made-up numbers: a root at 100, a reach of 80 and a bob of 5 put the front at 185,
        // behind a skier's back at 200. A mistake offset of 30 takes it to 215, past his back. A
        // chaser without variation has a bob of 0.
        EXPECT_LT(rootAtFullLives + front + bob, skierBack);
        EXPECT_GT(rootAtFullLives + s.chasers.mistake_offset + front + bob, skierBack);
    }
}

TEST_F(CharacterArt, DrawingTwiceGivesTheSameBytes) {
    for (const std::string& path : {config.game.skier.spine, config.game.skier.spine_ffwd}) {
        const Drawn& d = drawn(path);
        // Draws again from the same entry and multiplier, so a difference can come only from the
        // drawing itself, such as unseeded randomness or state left by the first run.
        SkeletonArt again = (*_catalog.findSkeleton(path))(ArtRequest{d.entry, config.size.multiplier()});
        EXPECT_EQ(again.text, d.art.text);
        // Equal counts are required first; the loop walks the earlier images only and would not
        // notice an extra new one.
        ASSERT_EQ(again.images.size(), d.art.images.size());
        for (const auto& [image, canvas] : d.art.images)
            EXPECT_EQ(ImageCodec::png(again.images.at(image)->surface()), ImageCodec::png(canvas->surface())) << image;
    }
}

}  // namespace
}  // namespace bundlegen
