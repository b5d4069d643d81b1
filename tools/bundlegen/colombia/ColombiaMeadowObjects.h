#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// What the Colombian meadow's rows scatter: the glow of the low sun shining through the
// bushes from behind.
class ColombiaMeadowObjects {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static std::unique_ptr<Canvas> _backlight(const ArtRequest& request);
};

}  // namespace bundlegen
