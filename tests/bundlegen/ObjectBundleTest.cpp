/*
 * Builds small bundles from hand-made asset lists and checks where a skeleton drawer's output ends
 * up. Each test lists its entries and registers callbacks in an ArtCatalog under the skeleton
 * paths. BundleBuilder then runs over an empty Bundle, and the callbacks hand back the skeleton
 * text with canvases keyed by path. The first test reads the results out of the bundle by path,
 * the second expects the build to fail.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/Bundle.h"
#include "tools/bundlegen/BundleBuilder.h"
#include "tools/bundlegen/kit/Canvas.h"

namespace bundlegen {
namespace {

AssetEntry entry(const std::string& kind, const std::string& path, std::optional<std::string> atlas = std::nullopt) {
    AssetEntry e;
    e.kind = kind;
    e.path = path;
    e.atlas = std::move(atlas);
    return e;
}

std::unique_ptr<Canvas> filled(double w, double h) {
    auto c = std::make_unique<Canvas>(w, h, 1);
    cairo_set_source_rgba(c->cr(), 1, 0, 0, 1);
    cairo_paint(c->cr());
    return c;
}

// A skeleton drawer's file goes into the bundle as it is, and each of its images into the
// atlas whose folder holds it (a skin's atlas in a sub-folder wins), or out as a plain file.
TEST(ObjectBundle, SkeletonArtLandsInItsAtlasesAndFiles) {
    AssetEntry skeleton = entry("skeleton", "spine/toy/toy.json", "spine/toy/toy_atlas.json");
    // The Red folder lies inside the main atlas's folder, so an image under spine/toy/Red/ fits
    // both atlases and the deeper one has to win.
    skeleton.skin_atlases = {{"red", "spine/toy/Red/red_atlas.json"}};
    std::vector<AssetEntry> entries{entry("atlas", "spine/toy/toy_atlas.json"),
                                    entry("atlas", "spine/toy/Red/red_atlas.json"), skeleton};
    ArtCatalog catalog;
    catalog.addSkeleton("spine/toy/toy.json", [](const ArtRequest& r) {
        EXPECT_EQ(r.entry.path, "spine/toy/toy.json");
        SkeletonArt art;
        art.text = "{\"bones\":[{\"name\":\"root\"}]}\n";
        // Frame names are relative to the atlas's own folder: this image becomes toy/body.png in
        // toy_atlas.json, while Red/hat.png becomes plain hat.png in red_atlas.json.
        art.images["spine/toy/toy/body.png"] = filled(8, 6);
        art.images["spine/toy/Red/hat.png"] = filled(4, 4);
        // No atlas lies in this folder, so the image has to come out under its own path.
        art.images["elsewhere/loose.png"] = filled(3, 3);
        return art;
    });
    BundleBuilder builder(entries, catalog, 1);
    Bundle bundle;
    builder.build(bundle, 1);

    const auto text = bundle.bytes("spine/toy/toy.json");
    // The trailing newline is compared too, so parsing and rewriting the text on the way would
    // show up here.
    EXPECT_EQ(std::string(text.begin(), text.end()), "{\"bones\":[{\"name\":\"root\"}]}\n");
    auto frames = [&](const std::string& atlas) {
        auto bytes = bundle.bytes(atlas);
        return nlohmann::json::parse(std::string(bytes.begin(), bytes.end()))["frames"];
    };
    EXPECT_TRUE(frames("spine/toy/toy_atlas.json").contains("toy/body.png"));
    EXPECT_FALSE(frames("spine/toy/toy_atlas.json").contains("Red/hat.png"));
    EXPECT_TRUE(frames("spine/toy/Red/red_atlas.json").contains("hat.png"));
    EXPECT_TRUE(bundle.has("elsewhere/loose.png"));
}

TEST(ObjectBundle, AnImageTwoSkeletonsDrawIsAnError) {
    std::vector<AssetEntry> entries{entry("atlas", "spine/toy/toy_atlas.json"),
                                    entry("skeleton", "spine/toy/a.json", "spine/toy/toy_atlas.json"),
                                    entry("skeleton", "spine/toy/b.json", "spine/toy/toy_atlas.json")};
    ArtCatalog catalog;
    for (const char* path : {"spine/toy/a.json", "spine/toy/b.json"})
        catalog.addSkeleton(path, [](const ArtRequest&) {
            SkeletonArt art;
            art.text = "{}";
            // Both callbacks return this same path, and one picture cannot have two owners.
            art.images["spine/toy/shared.png"] = filled(2, 2);
            return art;
        });
    BundleBuilder builder(entries, catalog, 1);
    Bundle bundle;
    EXPECT_THROW(builder.build(bundle, 1), std::exception);
}

}  // namespace
}  // namespace bundlegen
