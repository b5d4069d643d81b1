#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The spectators by the Sochi track: simple round figures in bright jackets, scarves and
// hats, bobbing and cheering, some waving flags (invented ones) or scarves over their heads.
// Each numbered fan file is its own character; its number picks its colours and its cheer.
class Fans {
public:
    static void registerArt(ArtCatalog& catalog);

    static constexpr const char* PREFIX = "spine/fans/fan_";

private:
    static SkeletonArt _fan(const ArtRequest& request);
};

}  // namespace bundlegen
