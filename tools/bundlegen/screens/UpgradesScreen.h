#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

class UiRig;

// The upgrades window over the start screen, and the line the game repeats in it once per
// upgrade: icon, name, subtitle, five level markers and a buy button with the price. Also the
// empty level marker the game swaps into a line's markers.
class UpgradesScreen {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _panel(const ArtRequest& request);
    static SkeletonArt _line(const ArtRequest& request);
    static std::unique_ptr<Canvas> _emptyMarker(const ArtRequest& request);
};

}  // namespace bundlegen
