#include "tools/bundlegen/screens/ScreenArt.h"

#include "tools/bundlegen/screens/StartScreen.h"
#include "tools/bundlegen/screens/UpgradesScreen.h"

namespace bundlegen {

void ScreenArt::registerArt(ArtCatalog& catalog) {
    StartScreen::registerArt(catalog);
    UpgradesScreen::registerArt(catalog);
}

}  // namespace bundlegen
