/*
 * Turns the command line into one of two jobs: writing the desktop icons into a directory, or
 * building the whole asset bundle. A bundle run goes strictly in order: fix the screen size, load
 * the config, list the required assets, let every art class register its drawers in one catalog,
 * then hand list and catalog to a builder that fills a bundle in memory, which is committed to the
 * output directory last. The registration calls depend on the loaded config, since art classes
 * such as the title picture take their paths from it. An exception in the bundle run ends it with
 * a message and status 1.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "config/AssetQuery.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/BasicAssets.h"
#include "tools/bundlegen/Bundle.h"
#include "tools/bundlegen/BundleBuilder.h"
#include "tools/bundlegen/Generator.h"
#include "tools/bundlegen/airport/AirportHall.h"
#include "tools/bundlegen/airport/AirportPieces.h"
#include "tools/bundlegen/airport/AirportSigns.h"
#include "tools/bundlegen/audio/AudioAssets.h"
#include "tools/bundlegen/billboards/Billboards.h"
#include "tools/bundlegen/characters/Brek.h"
#include "tools/bundlegen/characters/BrekRocket.h"
#include "tools/bundlegen/characters/Chasers.h"
#include "tools/bundlegen/characters/Coach.h"
#include "tools/bundlegen/characters/Fans.h"
#include "tools/bundlegen/characters/MagnetIndicator.h"
#include "tools/bundlegen/characters/Vantrel.h"
#include "tools/bundlegen/characters/Xray.h"
#include "tools/bundlegen/colombia/ColombiaForestObjects.h"
#include "tools/bundlegen/colombia/ColombiaForestStrips.h"
#include "tools/bundlegen/colombia/ColombiaMeadowObjects.h"
#include "tools/bundlegen/colombia/ColombiaMeadowStrips.h"
#include "tools/bundlegen/finland/FinlandObjects.h"
#include "tools/bundlegen/finland/FinlandStrips.h"
#include "tools/bundlegen/hud/AchievementToastArt.h"
#include "tools/bundlegen/hud/HudImages.h"
#include "tools/bundlegen/hud/HudMedals.h"
#include "tools/bundlegen/icons/AppIcon.h"
#include "tools/bundlegen/icons/Icons.h"
#include "tools/bundlegen/loading/TitlePicture.h"
#include "tools/bundlegen/menu/MenuArt.h"
#include "tools/bundlegen/mountains/MountainsObjects.h"
#include "tools/bundlegen/mountains/MountainsStrips.h"
#include "tools/bundlegen/objects/Barrel.h"
#include "tools/bundlegen/objects/Barrier.h"
#include "tools/bundlegen/objects/Boxes.h"
#include "tools/bundlegen/objects/Camera.h"
#include "tools/bundlegen/objects/Coins.h"
#include "tools/bundlegen/objects/Fence.h"
#include "tools/bundlegen/objects/Ice.h"
#include "tools/bundlegen/objects/Pickups.h"
#include "tools/bundlegen/objects/Washer.h"
#include "tools/bundlegen/screens/ScreenArt.h"
#include "tools/bundlegen/sochi/Pedestal.h"
#include "tools/bundlegen/sochi/SochiObjects.h"
#include "tools/bundlegen/sochi/SochiStrips.h"
#include "tools/bundlegen/sochi/SochiTrack.h"
#include "tools/bundlegen/tutorial/TutorialArt.h"

namespace {

// Returns the exit status as well as printing, so a caller can write `return usage()`. Status 2
// marks a bad command line, while 1 is kept for work that failed.
int usage() {
    std::fprintf(stderr,
                 "usage: bundlegen --out DIR [--threads N] [--timings] [--missing]\n"
                 "       bundlegen --app-icons DIR\n");
    return 2;
}

// The desktop icons, DIR/ski-SIZE.png, for the install.
int writeAppIcons(const std::string& dir) {
    // Stops at the first size that can't be written; icons written before it stay on disk. The
    // directory is not created here, so a missing one ends in the error below.
    for (int size : bundlegen::AppIcon::SIZES) {
        std::string path = dir + "/ski-" + std::to_string(size) + ".png";
        std::vector<uint8_t> png = bundlegen::AppIcon::png(size);
        FILE* f = std::fopen(path.c_str(), "wb");
        // A null file short-circuits to false, so nothing is written through it. A short write
        // counts as failure too.
        bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
        // The close comes before `&& ok` so that the file is closed even after a failed write. Its
        // result matters because buffered bytes may reach the disk only at this point, and a full
        // disk can show up here first.
        if (f) ok = std::fclose(f) == 0 && ok;
        if (!ok) {
            std::fprintf(stderr, "bundlegen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int threads = bundlegen::Generator::MAX_THREADS;
    bool timings = false;
    bool listMissing = false;
    // Icon mode is taken only in this exact form and needs neither config nor catalog. With any
    // other number of arguments the flag falls into the loop below, which doesn't know it and
    // prints the usage.
    if (argc == 3 && !std::strcmp(argv[1], "--app-icons")) return writeAppIcons(argv[2]);
    for (int i = 1; i < argc; ++i) {
        // An option that takes a value matches only if an argument follows it, so a trailing
        // `--out` ends in the usage text. The `++i` steps over the value, and a repeated option
        // overrides the earlier one.
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--timings"))
            timings = true;
        else if (!std::strcmp(argv[i], "--missing"))
            listMissing = true;
        else
            return usage();
    }
    // The output directory has no default; this check comes before any loading, so a forgotten
    // `--out` fails at once.
    if (out.empty()) return usage();

    try {
        // The art is made for the desktop screen: one design unit is SCENE_HEIGHT / 1536 pixels there.
        setScreenSize(1024, 768);
        loadConfigModule();
        // This list drives the rest of the run: the builder, the font job and the audio all work
        // from it. The font job holds it by reference, so it has to stay alive and in place until
        // the build is over.
        std::vector<AssetEntry> entries = requiredAssets();

        // Registering stores drawers under asset paths and leaves the drawing for later: the title
        // picture, for one, adds lambdas that paint when they are given a request. A new art class
        // has to be added to this run of calls, before the builder uses the catalog.
        bundlegen::ArtCatalog catalog;
        bundlegen::BasicAssets::registerArt(catalog);
        bundlegen::TitlePicture::registerArt(catalog);
        bundlegen::FinlandStrips::registerArt(catalog);
        bundlegen::FinlandObjects::registerArt(catalog);
        bundlegen::ColombiaForestStrips::registerArt(catalog);
        bundlegen::ColombiaForestObjects::registerArt(catalog);
        bundlegen::ColombiaMeadowStrips::registerArt(catalog);
        bundlegen::ColombiaMeadowObjects::registerArt(catalog);
        bundlegen::MountainsStrips::registerArt(catalog);
        bundlegen::MountainsObjects::registerArt(catalog);
        bundlegen::AirportHall::registerArt(catalog);
        bundlegen::AirportPieces::registerArt(catalog);
        bundlegen::AirportSigns::registerArt(catalog);
        bundlegen::Billboards::registerArt(catalog);
        bundlegen::Pedestal::registerArt(catalog);
        bundlegen::Brek::registerArt(catalog);
        bundlegen::BrekRocket::registerArt(catalog);
        bundlegen::Chasers::registerArt(catalog);
        bundlegen::Coach::registerArt(catalog);
        bundlegen::Fans::registerArt(catalog);
        bundlegen::MagnetIndicator::registerArt(catalog);
        bundlegen::Vantrel::registerArt(catalog);
        bundlegen::Xray::registerArt(catalog);
        bundlegen::SochiStrips::registerArt(catalog);
        bundlegen::SochiObjects::registerArt(catalog);
        bundlegen::SochiTrack::registerArt(catalog);
        bundlegen::Ice::registerArt(catalog);
        bundlegen::Boxes::registerArt(catalog);
        bundlegen::Barrel::registerArt(catalog);
        bundlegen::Barrier::registerArt(catalog);
        bundlegen::Fence::registerArt(catalog);
        bundlegen::Washer::registerArt(catalog);
        bundlegen::Camera::registerArt(catalog);
        bundlegen::Coins::registerArt(catalog);
        bundlegen::Pickups::registerArt(catalog);
        bundlegen::HudImages::registerArt(catalog);
        bundlegen::HudMedals::registerArt(catalog);
        bundlegen::AchievementToastArt::registerArt(catalog);
        bundlegen::Icons::registerArt(catalog);
        bundlegen::MenuArt::registerArt(catalog);
        bundlegen::TutorialArt::registerArt(catalog);
        bundlegen::ScreenArt::registerArt(catalog);

        // Brings together what is needed (the entries), how to draw it (the catalog) and the size
        // multiplier from the config.
        bundlegen::BundleBuilder builder(entries, catalog, config.size.multiplier());
        // Fonts are copied by a named job of their own instead of being drawn from the catalog.
        // Like the audio, it has to be added before the build starts.
        builder.add("fonts", [&entries](bundlegen::Bundle& b) { bundlegen::BasicAssets::writeFonts(entries, b); });
        bundlegen::AudioAssets::addTo(builder, entries);
        bundlegen::Bundle bundle;
        builder.build(bundle, threads);
        // Reached only when the build has finished without throwing, so a failed build never gets
        // as far as committing. The result is the count shown as changed in the report.
        size_t written = bundle.commit(out);

        // Missing art is reported but is no error: the run still ends with status 0. The count is
        // printed each time, the paths only with `--missing`.
        std::vector<std::string> missing = builder.missingArt();
        // Megabytes are decimal here: 2,500,000 bytes print as 2.5 MB.
        std::printf("bundlegen: %zu files (%zu changed), %.1f MB; %zu required images not drawn yet\n",
                    bundle.paths().size(), written, bundle.totalBytes() / 1e6, missing.size());
        if (listMissing)
            for (const std::string& path : missing) std::printf("  missing %s\n", path.c_str());
        if (timings)
            for (const auto& [name, seconds] : builder.timings())
                std::printf("  %-56s %7.3f s\n", name.c_str(), seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bundlegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
