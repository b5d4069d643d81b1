#pragma once
#include "tools/bundlegen/Bundle.h"

namespace bundlegen {

// The small files every screen relies on: the default texture, the swipe trail's sprite
// and the game's font with its licence.
class BasicAssets {
public:
    static void write(Bundle& bundle);

    static constexpr const char* EMPTY = "empty.png";
    static constexpr const char* SWIPE = "swipe.png";
    static constexpr const char* FONT = "fonts/Bebas_Neue_Cyrillic.ttf";
    static constexpr const char* FONT_LICENCE = "fonts/LICENSE-BebasNeue.txt";
    // The trail is drawn as a 10 by 10 pixel quad stretched along the swipe.
    static constexpr int SWIPE_SIZE = 10;
};

}  // namespace bundlegen
