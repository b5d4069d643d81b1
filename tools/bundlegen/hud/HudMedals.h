#pragma once
#include <string>

#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The medals of the run: the three small medals standing on the HUD's progress bar at the
// point of the run where each is won, and the "photo" of Brek on the podium that pops up in
// the middle of the screen when he wins one.
class HudMedals {
public:
    static void registerArt(ArtCatalog& catalog);

    // Where a medal's marker stands in its skeleton (art units, x right of the skeleton's
    // origin): the point of the bar that the run reaches when that medal is awarded.
    static double markerX(const std::string& kind);

private:
    static SkeletonArt _medal(const ArtRequest& request, const std::string& kind);
    static SkeletonArt _shot(const ArtRequest& request, const std::string& kind);
};

}  // namespace bundlegen
