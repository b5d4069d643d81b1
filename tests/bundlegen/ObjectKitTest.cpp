/*
 * Checks the splitting of a polygon into pieces, the keyframes made for spins, throws and wobbles,
 * and the rig that sizes a skeleton's images and checks its contents. The shard and motion tests
 * work on plain numbers and need no setup. The rig tests share the global config, loaded once for
 * the suite, and take real skeleton paths from it because the rig refuses a path no kind uses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "config/Config.h"
#include "config/Screen.h"
#include "tools/bundlegen/kit/Canvas.h"
#include "tools/bundlegen/objects/ObjectMotion.h"
#include "tools/bundlegen/objects/ObjectRig.h"
#include "tools/bundlegen/objects/Shards.h"

namespace bundlegen {
namespace {

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area,
// and the modulo joins the last corner to the first. The absolute value makes the result the same
// for either winding direction.
double area(const Shards::Polygon& p) {
    double sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::abs(sum) / 2;
}

TEST(ObjectShards, PiecesTileTheOutlineWithoutGapsOrOverlaps) {
    const Shards::Polygon hexagon{{-50, 0}, {-25, -43}, {25, -43}, {50, 0}, {25, 43}, {-25, 43}};
    for (int count : {3, 7, 12}) {
        auto pieces = Shards::split(hexagon, count, 5);
        EXPECT_EQ(pieces.size(), static_cast<size_t>(count));
        double total = 0;
        for (const auto& piece : pieces) {
            // The limit is an eighth of the average piece. The hexagon's area is 6450, so with 12
            // pieces the average is 537.5 and no piece may be smaller than about 67.
            EXPECT_GT(area(piece), area(hexagon) / (count * 8.0)) << "a sliver among " << count;
            total += area(piece);
        }
        // A gap would make the sum too small and an overlap too large. The tolerance is relative
        // to the outline and leaves room only for rounding.
        EXPECT_NEAR(total, area(hexagon), area(hexagon) * 1e-9) << count << " pieces";
    }
}

TEST(ObjectMotion, SpinsAreKeyedAtMostAQuarterTurnApart) {
    // The runtime turns between two keys the short way, so a wider gap would spin backwards.
    for (double degrees : {-630.0, -90.0, 45.0, 400.0}) {
        // The turn runs from 0.2 s to 1.0 s, yet the first key must be at 0 with the starting
        // angle, so the object has a defined pose before it moves. For -630 degrees at least seven
        // steps are needed, since 630 / 90 = 7.
        auto keys = ObjectMotion::spin(0.2, 1.0, 10, degrees);
        EXPECT_EQ(keys.front().time, 0);
        EXPECT_EQ(keys.front().angle, 10);
        EXPECT_DOUBLE_EQ(keys.back().angle, 10 + degrees);
        EXPECT_DOUBLE_EQ(keys.back().time, 1.0);
        for (size_t i = 1; i < keys.size(); ++i) {
            EXPECT_LE(std::abs(keys[i].angle - keys[i - 1].angle), 90.0 + 1e-9) << degrees;
            EXPECT_GT(keys[i].time, keys[i - 1].time) << degrees;
        }
    }
}

TEST(ObjectMotion, ThrownPiecesRestUntilThrownAndNeverSinkBelowTheFloor) {
    // The piece starts at (5, 5), leaves at 0.1 s and may not go below y = -40. Two keys hold the
    // start position, at 0 and at 0.1 s, because with one alone it would already drift during the
    // wait.
    auto keys = ObjectMotion::arc(0.1, 1.0, {5, 5}, {100, 300}, 2000, 6, -40);
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys[0].time, 0);
    EXPECT_EQ(keys[0].x, 5);
    EXPECT_EQ(keys[1].time, 0.1);
    EXPECT_EQ(keys[1].y, 5);
    double highest = -1e9;
    for (const auto& k : keys) {
        EXPECT_GE(k.y, -40);
        highest = std::max(highest, k.y);
    }
    EXPECT_GT(highest, 5) << "thrown upwards first";
    EXPECT_EQ(keys.back().y, -40) << "lands on the floor";
    EXPECT_DOUBLE_EQ(keys.back().x, 5 + 100 * 0.9);
}

TEST(ObjectMotion, WobblesDieDownToTheirRest) {
    // The swings around the rest angle 4 change sides and halve each time: +12, -6, +3. Keys 2 to
    // 4 are therefore 16, -2 and 7, and the last key returns to exactly 4.
    auto keys = ObjectMotion::wobble(0.1, 0.2, 4, 12, 3);
    EXPECT_EQ(keys.back().angle, 4);
    EXPECT_EQ(keys[2].angle, 4 + 12);
    EXPECT_EQ(keys[3].angle, 4 - 6);
    EXPECT_EQ(keys[4].angle, 4 + 3);
}

class ObjectRigTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the tests can read the global config without
    // loading it themselves.
    static void SetUpTestSuite() {
        setScreenSize(1024, 768);
        loadConfigModule();
    }
    // The skeleton file of some object kind the data loads at `scale`, or empty.
    static std::string fileAtScale(double scale) {
        for (const auto& [name, kind] : config.game.objects)
            if (kind.spine && std::abs(kind.spine->scale - scale) < 1e-9) return kind.spine->file;
        return "";
    }
};

TEST_F(ObjectRigTest, DrawsImagesForTheScaleTheKindIsShownAtWithAScreenSizedOutline) {
    for (double scale : {1.0, 0.5}) {
        AssetEntry entry;
        entry.path = fileAtScale(scale);
        ASSERT_FALSE(entry.path.empty()) << "no kind at scale " << scale;
        const double ppu = config.size.multiplier();
        ObjectRig rig(ArtRequest{entry, ppu});
        // The line width is in skeleton units, so it has to grow as the scale shrinks to stay 2.5
        // pixels on screen. With ppu 1 it is 2.5 at scale 1 and 5 at scale 0.5.
        EXPECT_NEAR(rig.line() * ppu * scale, 2.5, 1e-9);
        rig.skeleton().bone({.name = "root"});
        rig.skeleton().slot({.name = "part", .bone = "root", .attachment = "part"});
        rig.region("part", "part", {0, 0}, 400, 200, [](Painter&) {});
        SkeletonArt art = rig.finish();
        ASSERT_EQ(art.images.size(), 1u);
        const auto& [path, canvas] = *art.images.begin();
        const std::string folder = entry.path.substr(0, entry.path.rfind('/') + 1);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the path begins with the skeleton's folder.
        EXPECT_EQ(path.rfind(folder, 0), 0u) << path;
        // The picture plus room for its outline on each side, one pixel per screen pixel.
        const double margin = rig.line() * 1.5;
        // With ppu 1 and scale 0.5 the line is 5 and the margin 7.5, so the width is 415 * 0.5 =
        // 207.5 pixels. The tolerance of 1 allows for rounding to whole pixels.
        EXPECT_NEAR(canvas->pixelWidth(), (400 + 2 * margin) * ppu * scale, 1);
        EXPECT_NEAR(canvas->pixelHeight(), (200 + 2 * margin) * ppu * scale, 1);
    }
}

TEST_F(ObjectRigTest, RefusesToFinishWithoutWhatTheEntryAsksFor) {
    struct Case {
        const char* what;
        void (*ask)(AssetEntry&);
    };
    const Case cases[] = {
        {"slot", [](AssetEntry& e) { e.slots = {"coin"}; }},
        {"animation", [](AssetEntry& e) { e.animations = {"stay"}; }},
        {"skin", [](AssetEntry& e) { e.skins = {"sochi"}; }},
        {"attachment",
         [](AssetEntry& e) {
             e.attachments = {{"part", {"broken"}}};
         }},
    };
    for (const Case& c : cases) {
        AssetEntry entry;
        entry.path = fileAtScale(1);
        // Each case asks for a single thing that the skeleton below lacks; it has only the slot
        // and attachment \"part\" and the animation \"idle\". The request must be in the entry
        // before the rig is built from it.
        c.ask(entry);
        ObjectRig rig(ArtRequest{entry, config.size.multiplier()});
        rig.skeleton().bone({.name = "root"});
        rig.skeleton().slot({.name = "part", .bone = "root", .attachment = "part"});
        rig.region("part", "part", {0, 0}, 10, 10, [](Painter&) {});
        rig.skeleton().animation("idle").rotate("root", {{0, 0}, {1, 5}});
        EXPECT_THROW(rig.finish(), std::logic_error) << c.what;
    }
}

TEST_F(ObjectRigTest, RefusesAFileNoKindUses) {
    AssetEntry entry;
    entry.path = "spine/nothing/here.json";
    // The request carries no scale, so the rig has to find it through the kind that uses the path.
    // Without such a kind the constructor itself throws, before anything is drawn.
    EXPECT_THROW(ObjectRig(ArtRequest{entry, 1}), std::invalid_argument);
}

}  // namespace
}  // namespace bundlegen
