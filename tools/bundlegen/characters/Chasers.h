#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The creatures that chase Brek, each reading by its silhouette: the big brown bear on all
// fours in a heavy bound, the same bear in a red knitted hat, a lean grey wolf in long
// strides, a penguin waddling fast, and a shaggy yeti swinging its huge arms. Each
// skeleton is drawn so that, at the place the game's data puts it, it runs in its own lane
// behind the skier and closes in on him as he loses lives.
class Chasers {
public:
    static void registerArt(ArtCatalog& catalog);

    // Where a chaser runs, relative to its skeleton's root: its paws' line below the root and
    // how far ahead of the root its front reaches (design units).
    struct Lane {
        double feet;
        double front;
    };
    // The lane of a chaser kind: its snout a fixed distance behind the skier's ski tails at
    // full lives, its paws a little further up the track than his skis (further back, since
    // it runs behind him), or nearer for the one drawn in front.
    static Lane laneOf(const std::string& kind);

private:
    static SkeletonArt _bear(const ArtRequest& request, bool hat);
    static SkeletonArt _wolf(const ArtRequest& request);
    static SkeletonArt _penguin(const ArtRequest& request);
    static SkeletonArt _yeti(const ArtRequest& request);
};

}  // namespace bundlegen
