#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

class UiRig;

// Brek's story in three pages on a sheet of paper: a picture and two blocks of text each,
// the title on a ribbon, page dots, "TAP TO CONTINUE" by the page-turn button, and home.
// The pages slide down one after another ("page_1_down", "page_2_down").
class StoryScreen {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static SkeletonArt _screen(const ArtRequest& request);
    static void _page(UiRig& rig, int page);
    static void _animate(UiRig& rig);
};

}  // namespace bundlegen
