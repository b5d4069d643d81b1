#include "tools/bundlegen/BasicAssets.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/SourceFiles.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

namespace {

std::vector<uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A soft white-blue blob: blended additively and stretched along the finger's path it
// becomes a glowing band that is brightest along its middle.
std::unique_ptr<Canvas> swipeSprite(const ArtRequest&) {
    const double size = BasicAssets::SWIPE_SIZE;
    auto canvas = std::make_unique<Canvas>(size, size, 1.0);
    Painter p(canvas->cr());
    Color core = Color::hex("#F4FBFF");
    p.rect(0, 0, size, size);
    p.fillRadial({size / 2, size / 2}, 0, size / 2,
                 {{0.0, core},
                  {0.35, core.withAlpha(0.8)},
                  {0.75, Color::hex("#A8DADC").withAlpha(0.25)},
                  {1.0, core.withAlpha(0)}});
    return canvas;
}

}  // namespace

void BasicAssets::registerArt(ArtCatalog& catalog) {
    // One transparent pixel: what the game shows where a texture is missing.
    catalog.add(config.default_texture, [](const ArtRequest&) { return std::make_unique<Canvas>(1, 1, 1.0); });
    catalog.add(SWIPE, swipeSprite);
}

void BasicAssets::writeFonts(const std::vector<AssetEntry>& entries, Bundle& bundle) {
    std::set<std::string> folders;
    for (const AssetEntry& e : entries) {
        if (e.kind != "font") continue;
        bundle.add(e.path, readFile(SourceFiles::FONT));
        folders.insert(e.path.substr(0, e.path.rfind('/') + 1));
    }
    for (const std::string& folder : folders) bundle.add(folder + FONT_LICENCE, readFile(SourceFiles::FONT_LICENCE));
}

}  // namespace bundlegen
