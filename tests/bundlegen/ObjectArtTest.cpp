/*
 * Draws the skeleton of each track object kind once, reads it back through the game's own reader,
 * and checks the result against the config that will play it. The suite setup fills one shared
 * list of drawn kinds, which the tests walk without changing it. Tests on motion pose a fresh
 * skeleton at a chosen time, flatten it to plain numbers and compare two such poses; the placement
 * test instead carries the opaque pixels through the bones to find how low and how high an object
 * reaches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "skeleton/Animation.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonJson.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Canvas.h"
#include "tools/bundlegen/objects/Barrel.h"
#include "tools/bundlegen/objects/Barrier.h"
#include "tools/bundlegen/objects/Boxes.h"
#include "tools/bundlegen/objects/Camera.h"
#include "tools/bundlegen/objects/Coins.h"
#include "tools/bundlegen/objects/Fence.h"
#include "tools/bundlegen/objects/Ice.h"
#include "tools/bundlegen/objects/Pickups.h"
#include "tools/bundlegen/objects/Washer.h"

namespace bundlegen {
namespace {

// Only kinds of these classes are drawn by the suite setup and demanded by the tests.
const std::set<std::string> TRACK_CLASSES = {"TapObstacle", "SwipeObstacle", "TapCoin", "Magnet", "Health"};

// The slash stays on the result, so a file name can be appended directly: a/b.json gives a/. A
// path without a slash gives an empty string, because npos + 1 wraps to 0.
std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// One object skeleton as the generator makes it, read back through the game's reader.
struct Drawn {
    std::string name;  // the kind
    // Points into config.game.objects, so the config must not be reloaded while the drawn list is
    // in use.
    const ObjectKind* kind;
    AssetEntry entry;
    SkeletonArt art;
    std::shared_ptr<spine::SkeletonData> data;
};

// A skeleton's local pose: what an animation sets, to compare two moments.
struct Pose {
    std::vector<std::array<double, 5>> bones;           // x, y, rotation, scaleX, scaleY
    std::vector<std::pair<std::string, double>> slots;  // attachment name, alpha
};

// An empty slot and a fully transparent one both come out as an empty name with alpha 0, so
// swapping an attachment while it is invisible does not count as a difference.
Pose poseOf(const spine::Skeleton& s) {
    Pose p;
    for (const spine::Bone& b : s.bones) p.bones.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
    // A transparent slot shows nothing, whatever attachment it holds.
    for (const spine::Slot& slot : s.slots)
        p.slots.emplace_back(slot.attachment && slot.a > 0 ? slot.attachment->name : "", slot.attachment ? slot.a : 0);
    return p;
}

// Each call starts from a new skeleton in the bind pose, so whatever the animation leaves unkeyed
// keeps its setup value and nothing carries over from another moment. The animation must exist, as
// the result of the lookup is used directly.
Pose poseAt(const Drawn& d, const std::string& animation, double time) {
    spine::Skeleton s(d.data);
    s.setToBindPose();
    d.data->findAnimation(animation)->apply(s, time, false);
    return poseOf(s);
}

// Angles compare modulo whole turns: a drum keyed from 0 to -360 closes its loop.
double angleGap(double a, double b) {
    // The remainder can land just short of a full turn, so the shorter way round is taken: 359.5
    // against 0.3 leaves 359.2, which becomes 0.8.
    double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

// Both poses should come from the same skeleton, since bones and slots are paired by index. Scales
// get a tighter tolerance than positions and angles. A failed ASSERT leaves only this function,
// and the calling test goes on to its next pair.
void expectSamePose(const Pose& a, const Pose& b, const std::string& what) {
    ASSERT_EQ(a.bones.size(), b.bones.size());
    for (size_t i = 0; i < a.bones.size(); ++i) {
        EXPECT_NEAR(a.bones[i][0], b.bones[i][0], 0.01) << what << ", bone " << i << " x";
        EXPECT_NEAR(a.bones[i][1], b.bones[i][1], 0.01) << what << ", bone " << i << " y";
        EXPECT_NEAR(angleGap(a.bones[i][2], b.bones[i][2]), 0, 0.01) << what << ", bone " << i << " rotation";
        EXPECT_NEAR(a.bones[i][3], b.bones[i][3], 0.001) << what << ", bone " << i << " scaleX";
        EXPECT_NEAR(a.bones[i][4], b.bones[i][4], 0.001) << what << ", bone " << i << " scaleY";
    }
    for (size_t i = 0; i < a.slots.size(); ++i) {
        EXPECT_EQ(a.slots[i].first, b.slots[i].first) << what << ", slot " << i;
        EXPECT_NEAR(a.slots[i].second, b.slots[i].second, 0.5) << what << ", slot " << i << " alpha";
    }
}

// The animations the kind plays for the roles whose names start with `prefix`.
std::set<std::string> animationsFor(const ObjectKind& kind, const std::string& prefix) {
    // Several roles may share an animation, and the set keeps it once. The prefix "idle" gathers
    // idle1 and idle2 as well, while "idle1" narrows the search to one stage. No matching role
    // gives an empty set, so a caller's loop simply does not run.
    std::set<std::string> out;
    for (const auto& [role, names] : kind.spine->animations)
        if (role.rfind(prefix, 0) == 0) out.insert(names.begin(), names.end());
    return out;
}

// Where the drawn part of the setup pose reaches, y up from the anchor: the lowest and the
// highest opaque pixel of every shown attachment, carried through the bones.
std::pair<double, double> reach(const Drawn& d) {
    spine::Skeleton s(d.data);
    s.setToBindPose();
    // World transforms build on the parent's, so this pass relies on parents standing before their
    // children in the list.
    for (spine::Bone& b : s.bones) b.updateWorldTransform(false, false);
    // Inverted limits let the first corner replace both. If nothing opaque is shown they are
    // returned as they are, and the standing and hanging checks then both fail.
    double lo = 1e18, hi = -1e18;
    for (const spine::Slot& slot : s.slots) {
        if (!slot.attachment || slot.a == 0) continue;
        const spine::RegionAttachment& a = *slot.attachment;
        const Canvas& canvas = *d.art.images.at(folderOf(d.entry.path) + a.name + ".png");
        cairo_surface_t* surface = canvas.surface();
        const int w = canvas.pixelWidth(), h = canvas.pixelHeight(), stride = cairo_image_surface_get_stride(surface);
        const unsigned char* px = cairo_image_surface_get_data(surface);
        int top = h, bottom = -1, left = w, right = -1;
        // Rows are stepped by the stride, which cairo may make wider than w * 4. The fourth byte
        // is read as alpha, and only values above 32 of 255 count, so faint edges do not extend
        // the reach.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[y * stride + x * 4 + 3] > 32) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
        // No pixel passed the threshold, so the box is still inverted and would yield false
        // corners.
        if (bottom < 0) continue;
        // Pixel rows to the attachment's own units, y up from its middle.
        auto unitX = [&](double x) { return (x / w - 0.5) * a.width; };
        // With h = 100 and a.height = 50, row 0 maps to 25 and row 100 to -25.
        auto unitY = [&](double y) { return (0.5 - y / h) * a.height; };
        const double r = a.rotation * std::numbers::pi / 180;
        const spine::Bone* owner = &slot.bone;
        // All four corners are needed because a rotation can make any of them the lowest. The
        // added 1.0 takes in the far edge of the last pixel: a single opaque row 9 spans 9 to 10.
        // For a rotated attachment the box may reach somewhat beyond the pixels themselves.
        for (double cx : {unitX(left), unitX(right + 1.0)})
            for (double cy : {unitY(top), unitY(bottom + 1.0)}) {
                // The corner is turned and scaled within the attachment first, giving a point in
                // the bone's space.
                const double lx = a.x + (std::cos(r) * cx - std::sin(r) * cy) * a.scaleX;
                const double ly = a.y + (std::sin(r) * cx + std::cos(r) * cy) * a.scaleY;
                // Only the height matters here, so just the second row of the bone's matrix is
                // applied.
                const double wy = owner->worldY + owner->m10 * lx + owner->m11 * ly;
                lo = std::min(lo, wy);
                hi = std::max(hi, wy);
            }
    }
    return {lo, hi};
}

// Holds the drawn kinds for the whole suite, so the costly drawing happens once; tests must treat
// the lists as read-only because they share them.
class ObjectArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setScreenSize(1024, 768);
        loadConfigModule();
        ArtCatalog catalog;
        Ice::registerArt(catalog);
        Boxes::registerArt(catalog);
        Barrel::registerArt(catalog);
        Barrier::registerArt(catalog);
        Fence::registerArt(catalog);
        Washer::registerArt(catalog);
        Camera::registerArt(catalog);
        Coins::registerArt(catalog);
        Pickups::registerArt(catalog);
        _entries = new std::vector<AssetEntry>(requiredAssets());
        _drawn = new std::vector<Drawn>();
        for (const auto& [name, kind] : config.game.objects) {
            if (!kind.spine || !TRACK_CLASSES.count(kind.class_)) continue;
            // The init-capture is needed because C++17 does not let a lambda capture a structured
            // binding by its plain name.
            auto entry = std::find_if(_entries->begin(), _entries->end(), [&kind = kind](const AssetEntry& e) {
                return e.kind == "skeleton" && e.path == kind.spine->file;
            });
            const ArtCatalog::SkeletonDrawer* drawer = catalog.findSkeleton(kind.spine->file);
            // A kind without a required entry or a drawer is passed over here;
            // EveryTrackObjectKindGetsItsSkeleton then reports it by name.
            if (entry == _entries->end() || !drawer) continue;
            Drawn d{name, &kind, *entry, {}, nullptr};
            // The art comes first, because the skeleton data is parsed from its text.
            d.art = (*drawer)(ArtRequest{d.entry, config.size.multiplier()});
            d.data = spine::SkeletonJson().readSkeletonData(d.art.text);
            _drawn->push_back(std::move(d));
        }
    }
    static void TearDownTestSuite() {
        delete _drawn;
        delete _entries;
    }
    static std::vector<AssetEntry>* _entries;
    static std::vector<Drawn>* _drawn;
};

std::vector<AssetEntry>* ObjectArt::_entries = nullptr;
std::vector<Drawn>* ObjectArt::_drawn = nullptr;

// Guards the other tests, which walk only what was drawn and would pass unnoticed over a kind left
// out by the setup.
TEST_F(ObjectArt, EveryTrackObjectKindGetsItsSkeleton) {
    std::set<std::string> drawn;
    for (const Drawn& d : *_drawn) drawn.insert(d.name);
    for (const auto& [name, kind] : config.game.objects)
        if (kind.spine && TRACK_CLASSES.count(kind.class_)) {
            EXPECT_TRUE(drawn.count(name)) << name << " has no skeleton art";
        }
}

// Names come from two places: the roles in the kind's config, and the slots and animations listed
// in its required-asset entry.
TEST_F(ObjectArt, SkeletonsHoldEverySlotAndAnimationTheGameNames) {
    for (const Drawn& d : *_drawn) {
        for (const auto& [role, names] : d.kind->spine->animations)
            for (const std::string& n : names)
                EXPECT_NE(d.data->findAnimation(n), nullptr) << d.name << ": " << role << " -> " << n;
        for (const std::string& slot : d.entry.slots)
            EXPECT_NE(d.data->findSlot(slot), nullptr) << d.name << ": " << slot;
        for (const std::string& n : d.entry.animations)
            EXPECT_NE(d.data->findAnimation(n), nullptr) << d.name << ": " << n;
    }
}

TEST_F(ObjectArt, AttachmentImagesLieInTheAtlasFolderDrawnForTheirScreenSize) {
    for (const Drawn& d : *_drawn) {
        ASSERT_TRUE(d.entry.atlas) << d.name;
        const std::string atlasFolder = folderOf(*d.entry.atlas);
        ASSERT_TRUE(d.data->defaultSkin) << d.name;
        for (const auto& [key, e] : d.data->defaultSkin->attachments) {
            const std::string path = folderOf(d.entry.path) + e.attachment->name + ".png";
            auto image = d.art.images.find(path);
            ASSERT_NE(image, d.art.images.end()) << d.name << ": no image for " << path;
            // Finding the folder at position 0 means the path starts with it.
            EXPECT_EQ(path.rfind(atlasFolder, 0), 0u) << path << " lies outside " << *d.entry.atlas;
            // One image pixel per screen pixel at the scale the kind is shown at.
            const double pixels = config.size.multiplier() * d.kind->spine->scale;
            // With a multiplier of 0.5 and a scale of 0.8, a width of 200 calls for 80 pixels; one
            // pixel either way is left for rounding.
            EXPECT_NEAR(image->second->pixelWidth(), e.attachment->width * pixels, 1) << path;
            EXPECT_NEAR(image->second->pixelHeight(), e.attachment->height * pixels, 1) << path;
        }
    }
}

TEST_F(ObjectArt, IdleLoopsEndInThePoseTheyStartIn) {
    for (const Drawn& d : *_drawn)
        for (const std::string& loop : animationsFor(*d.kind, "idle")) {
            const double duration = d.data->findAnimation(loop)->duration;
            // With no length, the start and the end would be the same moment and the comparison
            // would prove nothing.
            ASSERT_GT(duration, 0) << d.name << ": " << loop;
            expectSamePose(poseAt(d, loop, 0), poseAt(d, loop, duration), d.name + " " + loop);
        }
}

TEST_F(ObjectArt, EveryAnimationMovesSomething) {
    for (const Drawn& d : *_drawn) {
        spine::Skeleton bind(d.data);
        bind.setToBindPose();
        const Pose setup = poseOf(bind);
        for (const std::string& n : d.entry.animations) {
            const double duration = d.data->findAnimation(n)->duration;
            bool moves = false;
            // A loop is back at its start when it ends, so the end alone would not show its
            // motion; the inner samples catch it.
            for (double t : {duration * 0.25, duration * 0.5, duration * 0.75, duration}) {
                const Pose p = poseAt(d, n, t);
                // Only bones count: an animation that merely fades or swaps a slot fails this
                // test. One changed value in any bone at any sample is enough.
                for (size_t i = 0; i < p.bones.size() && !moves; ++i)
                    for (int k = 0; k < 5; ++k) moves |= std::abs(p.bones[i][k] - setup.bones[i][k]) > 1e-3;
            }
            EXPECT_TRUE(moves) << d.name << ": " << n << " holds the setup pose";
        }
    }
}

TEST_F(ObjectArt, PartialTapsEndInTheNextIdlePose) {
    // A tap that leaves taps over plays "disable_good" n and returns to looping "idle" n-1,
    // which starts from the bind pose: the two must meet, or the obstacle jumps.
    for (const Drawn& d : *_drawn) {
        // A kind with no tap count needs a single tap, and the loop below has nothing to compare.
        // Three taps check hit 3 into idle 2, then hit 2 into idle 1; the final hit has no idle to
        // return to.
        const int taps = d.kind->taps.value_or(1);
        for (int n = taps; n >= 2; --n) {
            for (const std::string& hit : animationsFor(*d.kind, "disable_good" + std::to_string(n)))
                for (const std::string& idle : animationsFor(*d.kind, "idle" + std::to_string(n - 1)))
                    expectSamePose(poseAt(d, hit, d.data->findAnimation(hit)->duration), poseAt(d, idle, 0),
                                   d.name + " " + hit + " into " + idle);
        }
    }
}

TEST_F(ObjectArt, CollectedCoinsAndPickupsVanish) {
    // The collection animation's last frame stays on screen until the object is trashed.
    for (const Drawn& d : *_drawn) {
        // Obstacles are exempt, so they may stay visible after their last animation.
        if (d.kind->class_ == "TapObstacle" || d.kind->class_ == "SwipeObstacle") continue;
        for (const std::string& n : animationsFor(*d.kind, "disable")) {
            const Pose end = poseAt(d, n, d.data->findAnimation(n)->duration);
            for (size_t i = 0; i < end.slots.size(); ++i)
                EXPECT_TRUE(end.slots[i].first.empty() || end.slots[i].second == 0)
                    << d.name << ": " << n << " leaves " << end.slots[i].first << " showing";
        }
    }
}

TEST_F(ObjectArt, TheCoinSlotShowsOneAttachmentThatNoAnimationSwaps) {
    // The magnet fades the drawable of the slot "coin"; a second attachment there would
    // be a second drawable that stays lit.
    for (const Drawn& d : *_drawn) {
        if (d.kind->class_ != "TapCoin") continue;
        const int slot = d.data->findSlotIndex("coin");
        // Index 0 fails too, so "coin" must exist and must not be the first slot.
        ASSERT_GE(slot, 1) << d.name;
        int attachments = 0;
        // Attachments are counted across the default skin by slot index, whatever their names, so
        // an alternative face is found even if no animation uses it.
        for (const auto& [key, e] : d.data->defaultSkin->attachments) attachments += e.slotIndex == slot;
        EXPECT_EQ(attachments, 1) << d.name;
        for (const std::string& n : d.entry.animations)
            for (const auto& t : d.data->findAnimation(n)->timelines)
                if (auto* a = dynamic_cast<const spine::Animation::AttachmentTimeline*>(t.get())) {
                    EXPECT_NE(a->slotName, "coin") << d.name << ": " << n << " swaps the coin's face";
                }
    }
}

TEST_F(ObjectArt, ObstaclesStandOnTheSnowOrHangInFromAboveThePicture) {
    for (const Drawn& d : *_drawn) {
        if (d.kind->class_ != "TapObstacle" && d.kind->class_ != "SwipeObstacle") continue;
        // The snow line is the kind's place on its layer; its offset lifts the anchor off it.
        std::optional<double> standing;
        // A layer counts only if it spawns this kind and also has an offset for its offset class.
        // If several do, the last one wins, and the upper end of its range is used.
        for (const LayerDescription& layer : config.game.parallaxes)
            for (const SpawnRow& row : layer.object_distribution.value_or(std::vector<SpawnRow>{}))
                if (std::count(row.objects.begin(), row.objects.end(), d.name) &&
                    layer.object_offsets.count(*d.kind->offset_class))
                    standing = layer.object_offsets.at(*d.kind->offset_class).hi;
        ASSERT_TRUE(standing) << d.name << " is placed by no layer";
        const double scale = d.kind->spine->scale;
        // Measured in skeleton units from the anchor, to match reach: an offset of 40 at scale 0.5
        // puts the snow at -80.
        const double ground = -d.kind->offset.y / scale;
        // With standing at 300, the same offset and scale put the top at (1536 - 300 - 40) / 0.5 =
        // 2392.
        const double sceneTop = (1536 - *standing - d.kind->offset.y) / scale;
        auto [lo, hi] = reach(d);
        // Dividing by the scale keeps the tolerance at 16 scene units for every kind: at scale
        // 0.5, a lowest point between -112 and -48 stands on snow at -80.
        const bool stands = std::abs(lo - ground) < 16 / scale;
        // A hanging object must pass the top edge, so that its upper end is out of view, and must
        // stay clear of the snow.
        const bool hangs = hi > sceneTop && lo > ground;
        EXPECT_TRUE(stands || hangs) << d.name << " reaches from " << lo << " to " << hi << ", the snow is at "
                                     << ground << " and the picture's top at " << sceneTop;
    }
}

}  // namespace
}  // namespace bundlegen
