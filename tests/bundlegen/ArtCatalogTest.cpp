/*
 * Checks how the catalog resolves a path to a drawer and what an ArtRequest tells that drawer. The
 * lookup test runs the drawer it finds and reads the canvas width back to identify it. The request
 * tests fill AssetEntry objects by hand, setting only what the checked call needs.
 */
#include "tools/bundlegen/ArtCatalog.h"

#include <gtest/gtest.h>

namespace bundlegen {
namespace {

// Each drawer makes a canvas of its own width, so the one that was found can be told apart.
ArtCatalog::Drawer drawerOfWidth(double w) {
    return [w](const ArtRequest&) { return std::make_unique<Canvas>(w, 1, 1.0); };
}

TEST(ArtCatalog, ExactPathsWinOverFamiliesAndLongerFamiliesOverShorter) {
    ArtCatalog catalog;
    catalog.addFamily("finland_", drawerOfWidth(1));
    catalog.addFamily("finland_05_kust_", drawerOfWidth(2));
    catalog.add("finland_05_kust_03.png", drawerOfWidth(3));
    struct Case {
        const char* path;
        int width;  // 0: no drawer
    };
    // The _04 path starts with both prefixes and goes to the longer one. Plain "finland" lacks the
    // prefix's underscore, so it finds nothing.
    const Case cases[] = {
        {"finland_05_kust_03.png", 3},
        {"finland_05_kust_04.png", 2},
        {"finland_08_track.png", 1},
        {"mountains_01.png", 0},
        {"finland", 0},
    };
    for (const Case& c : cases) {
        const ArtCatalog::Drawer* drawer = catalog.find(c.path);
        if (c.width == 0) {
            EXPECT_EQ(drawer, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(drawer, nullptr) << c.path;
        AssetEntry entry;
        entry.path = c.path;
        const ArtRequest request{entry, 1.0};
        EXPECT_EQ((*drawer)(request)->pixelWidth(), c.width) << c.path;
    }
    // Registering the same path or prefix twice throws instead of replacing the first drawer.
    EXPECT_THROW(catalog.add("finland_05_kust_03.png", drawerOfWidth(4)), std::logic_error);
    EXPECT_THROW(catalog.addFamily("finland_", drawerOfWidth(4)), std::logic_error);
}

TEST(ArtRequest, VariantIsTheNumberBeforeTheExtension) {
    struct Case {
        const char* path;
        int variant;
    };
    // The whole run of digits counts, so _13 gives 13, not 3. A path without a number gives 0, the
    // same as _00.
    const Case cases[] = {
        {"finland_05_kust_03.png", 3},
        {"finland_ipad_front_layer_object_13.png", 13},
        {"spine/coins/coin.png", 0},
        {"finland_00_background.png", 0},
        {"a/b7", 7},
    };
    for (const Case& c : cases) {
        AssetEntry entry;
        entry.path = c.path;
        const ArtRequest request{entry, 1.0};
        EXPECT_EQ(request.variant(), c.variant) << c.path;
    }
}

TEST(ArtRequest, CanvasTakesTheDesignSizeOrTheFallback) {
    AssetEntry sized;
    sized.path = "x.png";
    sized.size = engine::Vec2{200, 100};
    // The entry's 200 by 100 at 0.5 gives 100 by 50; the 10 by 10 fallback is ignored.
    auto canvas = ArtRequest{sized, 0.5}.canvas(engine::Vec2{10, 10});
    EXPECT_EQ(canvas->pixelWidth(), 100);
    EXPECT_EQ(canvas->pixelHeight(), 50);
    AssetEntry unsized;
    unsized.path = "y.png";
    const ArtRequest request{unsized, 2.0};
    EXPECT_EQ(request.canvas({10, 30})->pixelHeight(), 60);
    EXPECT_THROW(request.canvas(), std::invalid_argument);
}

}  // namespace
}  // namespace bundlegen
