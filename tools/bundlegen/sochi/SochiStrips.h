#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The Sochi meadow's background strips, which the race track shares, back to front: the
// sky, the snowy Caucasus, two rows of fir groves on snowy hills with the hills between
// them, the bank behind the track, the track, the foreground drifts with a roped line in
// front, and the strip that fills the screen below the scene on tall screens. Every strip
// tiles seamlessly.
class SochiStrips {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static std::unique_ptr<Canvas> _sky(const ArtRequest& request);
    static std::unique_ptr<Canvas> _mountains(const ArtRequest& request);
    static std::unique_ptr<Canvas> _groves(const ArtRequest& request, bool near);
    static std::unique_ptr<Canvas> _hills(const ArtRequest& request);
    static std::unique_ptr<Canvas> _meadowSnow(const ArtRequest& request, bool near);
    static std::unique_ptr<Canvas> _track(const ArtRequest& request);
    static std::unique_ptr<Canvas> _frontSnow(const ArtRequest& request, int depth);
    static std::unique_ptr<Canvas> _frontLine(const ArtRequest& request);
    static std::unique_ptr<Canvas> _padding(const ArtRequest& request);
};

}  // namespace bundlegen
