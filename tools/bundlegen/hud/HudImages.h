#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The run's heads-up display: the pause button, the hearts and the empty hearts behind
// them, and the progress bar's track, body and left cap.
class HudImages {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static std::unique_ptr<Canvas> _pause(const ArtRequest& request);
    static std::unique_ptr<Canvas> _heart(const ArtRequest& request);
    static std::unique_ptr<Canvas> _heartOutline(const ArtRequest& request);
    static std::unique_ptr<Canvas> _barBack(const ArtRequest& request);
    static std::unique_ptr<Canvas> _barBody(const ArtRequest& request);
    static std::unique_ptr<Canvas> _barCap(const ArtRequest& request);
};

}  // namespace bundlegen
