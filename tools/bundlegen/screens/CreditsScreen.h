#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The credits: a window in which the game's roles roll up one after another, each with a
// line about what it made, while Brek skis along the bottom; the roll ends on a thank-you and
// the window closes ("animation", played once).
class CreditsScreen {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _screen(const ArtRequest& request);
};

}  // namespace bundlegen
