#pragma once
#include <string>

#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The main menu over the demo run: the game's logo (the word "SKI" in Brek's red, capped
// with snow, over crossed skis) and the panel of buttons below it with the slogan, the big
// PLAY button, the story and charity buttons, the sound and music switches, the credits and
// the social pages. Both assemble piece by piece ("animation"), then idle.
class MenuArt {
public:
    static void registerArt(ArtCatalog& catalog);

    // The times the buttons pop in, matching the menu's entrance sounds.
    static constexpr double POPS[] = {31 / 30.0, 33 / 30.0, 35 / 30.0, 37 / 30.0, 39 / 30.0, 41 / 30.0};
    static constexpr double PLAY_POP = 61 / 30.0;

private:
    static SkeletonArt _logo(const ArtRequest& request);
    static SkeletonArt _buttons(const ArtRequest& request);
};

}  // namespace bundlegen
