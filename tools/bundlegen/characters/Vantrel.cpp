/*
 * Builds the animated skeleton of a rival skier and registers that one builder for the spine file
 * of each competitor in the config, which must therefore be loaded first. A request becomes a rig,
 * the shared skier figure adds its bones and parts to it, and every animation the entry lists gets
 * the same stride.
 */
#include "tools/bundlegen/characters/Vantrel.h"

#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/characters/SkierFigure.h"

namespace bundlegen {

SkeletonArt Vantrel::_skeleton(const ArtRequest& request) {
    const AssetEntry& entry = request.entry;
    if (!entry.atlas) throw std::invalid_argument("no atlas for " + entry.path);
    CharacterRig rig(request, CharacterKit::drawScale(entry.path));
    // Gives the atlas's folder relative to the skeleton's, so the atlas must lie in or below it:
    // "a/b/c.json" with "a/b/img/c.atlas" gives "img/", and an atlas beside the skeleton gives an
    // empty string.
    std::string skeletonFolder = entry.path.substr(0, entry.path.rfind('/') + 1);
    std::string folder =
        entry.atlas->substr(skeletonFolder.size(), entry.atlas->rfind('/') + 1 - skeletonFolder.size());
    SkierFigure figure(rig, {.suit = Color::hex("#1D3557"),
                             .stripe = Color::hex("#FFD166"),
                             .glove = Color::hex("#FFD166"),
                             .boot = Color::hex("#14213D"),
                             .ski = Color::hex("#F4C430"),
                             .pole = Color::hex("#E0E4EA"),
                             .skin = Color::hex("#E8B896"),
                             .hair = Color::hex("#2B2B2B"),
                             .helmet = true});
    figure.addBones(false);
    figure.addParts(folder, {}, false);
    // Whatever the race calls it, he strides: longer and prouder than Brek, chest out, head up.
    for (const std::string& animation : entry.animations)
        rig.loopPoses(animation, RUNNING_PERIOD, 16, [&](double phase) {
            SkierFigure::Stance s = figure.stride(phase);
            // The same offsets at every phase, so the loop still closes.
            s.torso += 6;
            s.head -= 8;
            return figure.pose(s);
        });
    return rig.finish();
}

void Vantrel::registerArt(ArtCatalog& catalog) {
    for (const auto& competitor : config.game.competitors) catalog.addSkeleton(competitor.spine, _skeleton);
}

}  // namespace bundlegen
