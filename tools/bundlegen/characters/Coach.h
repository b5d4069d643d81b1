#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// Brek's coach, who pops up when the lives run out: a friendly round man in a teal
// tracksuit and cap, whistle round his neck, waving an energy drink high over his head.
class Coach {
public:
    static void registerArt(ArtCatalog& catalog);

    static constexpr double PERIOD = 1.2;

private:
    static SkeletonArt _skeleton(const ArtRequest& request);
};

}  // namespace bundlegen
