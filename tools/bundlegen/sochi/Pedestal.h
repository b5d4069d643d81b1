#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The award podium at the end of each medal race: three white steps, the winner's in the
// middle, numbered in gold, silver and bronze, in the race track's blue and red.
class Pedestal {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static std::unique_ptr<Canvas> _podium(const ArtRequest& request);
};

}  // namespace bundlegen
