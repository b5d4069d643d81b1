#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// Finland's background strips, back to front: the sky, two rows of far spruce, the
// spruce-and-birch wood, the snow bank, the track, the two foreground drifts and the strip
// that fills the screen below the scene on tall screens. Every strip tiles seamlessly.
class FinlandStrips {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static std::unique_ptr<Canvas> _sky(const ArtRequest& request);
    static std::unique_ptr<Canvas> _farTrees(const ArtRequest& request, int row);
    static std::unique_ptr<Canvas> _wood(const ArtRequest& request);
    static std::unique_ptr<Canvas> _snowBank(const ArtRequest& request);
    static std::unique_ptr<Canvas> _track(const ArtRequest& request);
    static std::unique_ptr<Canvas> _frontSnow(const ArtRequest& request, bool smoothed);
    static std::unique_ptr<Canvas> _padding(const ArtRequest& request);
};

}  // namespace bundlegen
