#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The pictures of things bought and won: the powerup icons on the start and upgrades
// screens and the achievement pictures of the toast (square, opaque, made for JPEG).
class Icons {
public:
    static void registerArt(ArtCatalog& catalog);

    // Design sizes of the pictures the data names without one.
    static constexpr double POWERUP_SIZE = 300;
    static constexpr double ACHIEVEMENT_SIZE = 256;

private:
    static std::unique_ptr<Canvas> _powerup(const ArtRequest& request);
    static std::unique_ptr<Canvas> _achievement(const ArtRequest& request);
};

}  // namespace bundlegen
