#pragma once
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/Bundle.h"

namespace bundlegen {

// The small files every screen relies on: the default texture, the swipe trail's sprite
// and the game's font with its licence beside it.
class BasicAssets {
public:
    static void registerArt(ArtCatalog& catalog);
    // Copies the font file to every font path the entries name.
    static void writeFonts(const std::vector<AssetEntry>& entries, Bundle& bundle);

    static constexpr const char* SWIPE = "swipe.png";
    static constexpr const char* FONT_LICENCE = "LICENSE-BebasNeue.txt";
    // The trail is drawn as a 10 by 10 pixel quad stretched along the swipe.
    static constexpr int SWIPE_SIZE = 10;
};

}  // namespace bundlegen
