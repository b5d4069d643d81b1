#pragma once
#include <string>

#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The first-time hints: the tablet that hangs down from the top of the screen with a picture
// of what is being introduced, its title and one line of instruction; the finger that shows
// the gesture; the tint that darkens the screen (with a hole round the obstacle for obstacle
// hints); and the arrows drawn over the first obstacles of a run.
class TutorialArt {
public:
    static void registerArt(ArtCatalog& catalog);

    // Tablet geometry, art units from the tablet's origin. The board hangs above its origin,
    // so that it clears Brek's head when it introduces him.
    static constexpr double TABLET_HALF_W = 300;
    static constexpr double TABLET_HALF_H = 105;
    static constexpr double TABLET_CENTRE_Y = -95;
    // The tablet hangs left of the screen's middle: an obstacle's hint starts when it is about
    // 850 pixels in, and the arrow over it must not lie under the tablet's right edge.
    static constexpr double TABLET_SHIFT_X = -130;
    // The tint's hole round an obstacle, art units.
    static constexpr double HOLE_RADIUS = 150;

private:
    static SkeletonArt _tablet(const ArtRequest& request);
    static SkeletonArt _finger(const ArtRequest& request);
    static SkeletonArt _tinter(const ArtRequest& request);
    static std::unique_ptr<Canvas> _arrow(const ArtRequest& request, const std::string& gesture);
};

}  // namespace bundlegen
