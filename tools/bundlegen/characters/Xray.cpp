/*
 * Builds a skeleton of the hero as seen on a scanner screen and registers it for the spine files
 * that the config's objects keep in an "xray" folder. The shared skier figure supplies bones,
 * parts and stride, while this code adds a screen behind it and a moving band of light in front.
 * Slots are drawn in the order they are added, so the screen's slot has to come before the
 * figure's parts and the band's after them.
 */
#include "tools/bundlegen/characters/Xray.h"

#include <set>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/characters/Brek.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/characters/SkierFigure.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using W = SkeletonWriter;

// The screen round the figure, in figure space.
const Box SCREEN{-330, -300, 330, SkierFigure::SNOW + 30};

}  // namespace

SkeletonArt Xray::_skeleton(const ArtRequest& request) {
    const AssetEntry& entry = request.entry;
    if (!entry.atlas) throw std::invalid_argument("no atlas for " + entry.path);
    CharacterRig rig(request, K::drawScale(entry.path));
    const double line = rig.line();
    std::string skeletonFolder = entry.path.substr(0, entry.path.rfind('/') + 1);
    std::string folder =
        entry.atlas->substr(skeletonFolder.size(), entry.atlas->rfind('/') + 1 - skeletonFolder.size());
    SkierFigure::Look look = Brek::look();
    // Changes a local copy, so Brek's own look stays as it is; both flags are set before the
    // figure is built from it.
    look.xray = true;
    look.faces = false;
    SkierFigure figure(rig, look);
    figure.addBones(false);
    rig.bone("scan", "root", {0, SCREEN.y0 + 20});
    rig.slot("screen", "root", "screen", Color::hex("#FFFFFFE6"));
    // The picture is 12 larger on each side than the screen, because half the outline's width
    // falls outside the rectangle.
    rig.attach("default", "screen", "screen", folder + "screen", SCREEN.grown(12), [=](Painter& p) {
        const Box b = SCREEN;
        p.roundedRect(b.x0, b.y0, b.width(), b.height(), 28);
        p.fillLinearPreserve({0, b.y0}, {0, b.y1}, {{0, Color::hex("#0B2A3A")}, {1, Color::hex("#12384A")}});
        p.stroke(Color::hex("#5FB8D6"), line * 1.5);
        // A faint grid, and the figure's ghostly outline of a body.
        for (double x = b.x0 + 40; x < b.x1; x += 60) {
            cairo_move_to(p.cr(), x, b.y0 + 10);
            cairo_line_to(p.cr(), x, b.y1 - 10);
        }
        for (double y = b.y0 + 40; y < b.y1; y += 60) {
            cairo_move_to(p.cr(), b.x0 + 10, y);
            cairo_line_to(p.cr(), b.x1 - 10, y);
        }
        // One stroke for the whole grid, so the faint colour does not build up where lines cross.
        p.stroke(Color::hex("#5FB8D6").withAlpha(0.15), line * 0.6);
    });
    figure.addParts(folder, {}, false);
    rig.slot("scan", "scan", "scan", Color::hex("#FFFFFF00"), true);
    // The box must match the rectangle painted below: 52 high and centred on the bone, from y0 - 6
    // to y0 + 46. The gradient is clear at both edges, so the band has no hard border.
    rig.attach("default", "scan", "scan", folder + "scan",
               Box{SCREEN.x0 + 8, SCREEN.y0 + 20 - 26, SCREEN.x1 - 8, SCREEN.y0 + 20 + 26}, [=](Painter& p) {
                   p.rect(SCREEN.x0 + 8, SCREEN.y0 - 6, SCREEN.width() - 16, 52);
                   p.fillLinear({0, SCREEN.y0 - 6}, {0, SCREEN.y0 + 46},
                                {{0, Color::hex("#7FE8FF").withAlpha(0)},
                                 {0.5, Color::hex("#BFF6FF").withAlpha(0.8)},
                                 {1, Color::hex("#7FE8FF").withAlpha(0)}});
               });

    const double T = SCAN_PERIOD;
    // Starting 20 inside one edge and moving the height less 80, the band's middle stops 60 short
    // of the other edge.
    const double travel = -(SCREEN.height() - 80);
    for (const std::string& animation : entry.animations) {
        // Two strides per sweep of the scan line.
        rig.loopPoses(animation, T, 24, [&](double phase) {
            // The doubled phase runs past 1 in the second half, which relies on the stride
            // repeating with every whole phase.
            CharacterRig::Pose pose = figure.pose(figure.stride(phase * 2));
            pose["scan"] = {.shift = Point{0, travel * phase}};
            return pose;
        });
        // The band jumps back to its start when the loop restarts, so it is clear at both ends: it
        // fades in over 0.1, holds until 0.85 * 1.4 = 1.19 and is gone at 1.4.
        rig.animation(animation).color("scan", {{0, Color::hex("#FFFFFF00")},
                                                {0.1, Color::hex("#FFFFFFFF")},
                                                {T * 0.85, Color::hex("#FFFFFFFF")},
                                                {T, Color::hex("#FFFFFF00")}});
    }
    return rig.finish();
}

void Xray::registerArt(ArtCatalog& catalog) {
    std::set<std::string> files;
    // Several kinds of object may share one file, and the set registers it once. Kinds without a
    // spine are skipped before their file is read.
    for (const auto& [name, kind] : config.game.objects)
        if (kind.spine && kind.spine->file.find("/xray/") != std::string::npos) files.insert(kind.spine->file);
    for (const std::string& file : files) catalog.addSkeleton(file, _skeleton);
}

}  // namespace bundlegen
