#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/sochi/SochiScenery.h"

namespace bundlegen {

// The things the Sochi layers scatter along the way: fir boughs reaching in from the top,
// banners hanging over the meadow, flags on poles flying in front of the skier, dark pines
// right by the camera, and the pieces on the deep snow below the scene. Each family draws
// its members' variations from their numbers, so the data decides how many there are.
class SochiObjects {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static std::unique_ptr<Canvas> _boughs(const ArtRequest& request);
    static std::unique_ptr<Canvas> _banner(const ArtRequest& request);
    static std::unique_ptr<Canvas> _poleFlag(const ArtRequest& request, int family, SochiScenery::Tone tone);
    static std::unique_ptr<Canvas> _frontPine(const ArtRequest& request);
    static std::unique_ptr<Canvas> _paddingPiece(const ArtRequest& request);
};

}  // namespace bundlegen
