#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// What the race track adds to the meadow it runs through: the blue-white fence the fans
// stand before, the red side shields along the far edge of the track, and the patchwork
// arches that pass in front of the skier.
class SochiTrack {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static std::unique_ptr<Canvas> _fence(const ArtRequest& request);
    static std::unique_ptr<Canvas> _shields(const ArtRequest& request);
    static std::unique_ptr<Canvas> _arch(const ArtRequest& request);
};

}  // namespace bundlegen
