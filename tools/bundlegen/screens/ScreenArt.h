#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The run screens and the info screens, registered together.
class ScreenArt {
public:
    static void registerArt(ArtCatalog& catalog);
};

}  // namespace bundlegen
