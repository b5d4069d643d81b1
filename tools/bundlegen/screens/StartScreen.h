#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

class UiRig;

// The screen before each run: a window titled "START YOUR TRIP!", three powerup offers
// (icon, two title lines, price with a coin, a plus button), the balance, the upgrades
// button with its badge, home and a big GO.
class StartScreen {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _screen(const ArtRequest& request);
    static void _offer(UiRig& rig, int i, double x);
    static void _animate(UiRig& rig);
};

}  // namespace bundlegen
