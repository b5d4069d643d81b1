#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The mountains' background strips, back to front: the sky, the snow field below the
// ranges, the bank behind the track, the track, the lip in front of the skier's skis and
// the two drifts that blow past in front. Every strip tiles seamlessly.
class MountainsStrips {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static std::unique_ptr<Canvas> _sky(const ArtRequest& request);
    static std::unique_ptr<Canvas> _snowField(const ArtRequest& request);
    static std::unique_ptr<Canvas> _bank(const ArtRequest& request);
    static std::unique_ptr<Canvas> _track(const ArtRequest& request);
    static std::unique_ptr<Canvas> _lip(const ArtRequest& request);
    static std::unique_ptr<Canvas> _drift(const ArtRequest& request, bool nearer);
};

}  // namespace bundlegen
