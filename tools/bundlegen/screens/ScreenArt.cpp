/*
 * Passes one catalog to eight screen classes in turn, so a single call registers the art of them
 * all. It catches nothing, so an exception from one screen leaves those after it unregistered. A
 * screen absent from the list isn't registered by this call.
 */
#include "tools/bundlegen/screens/ScreenArt.h"

#include "tools/bundlegen/screens/CharityScreen.h"
#include "tools/bundlegen/screens/CreditsScreen.h"
#include "tools/bundlegen/screens/EnergyScreen.h"
#include "tools/bundlegen/screens/PauseScreen.h"
#include "tools/bundlegen/screens/ResultScreen.h"
#include "tools/bundlegen/screens/StartScreen.h"
#include "tools/bundlegen/screens/StoryScreen.h"
#include "tools/bundlegen/screens/UpgradesScreen.h"

namespace bundlegen {

void ScreenArt::registerArt(ArtCatalog& catalog) {
    StartScreen::registerArt(catalog);
    UpgradesScreen::registerArt(catalog);
    EnergyScreen::registerArt(catalog);
    PauseScreen::registerArt(catalog);
    ResultScreen::registerArt(catalog);
    StoryScreen::registerArt(catalog);
    CharityScreen::registerArt(catalog);
    CreditsScreen::registerArt(catalog);
}

}  // namespace bundlegen
