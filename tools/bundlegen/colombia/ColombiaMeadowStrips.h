#pragma once
#include <cstdint>

#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The Colombian meadow's strips, back to front: the sky with the sun and the far
// Andes, rolling hills in rising colour, rows of bushes, flowering grass, and two strips
// of sunlight added over the track. The track and the grass in front are the forest's.
// Every strip tiles seamlessly.
class ColombiaMeadowStrips {
public:
    static void registerArt(ArtCatalog& catalog);

    // A hill or field whose crest lies at `crest` (a scene height), waving by `swell`,
    // hazed towards the sky by `haze`; bushes stand on it up to `bushes` high, grass and
    // flowers when `flowers` is set.
    struct Rise {
        double crest;
        double swell;
        double haze;
        double bushes;
        uint64_t seed;
        bool flowers = false;
    };

private:
    static std::unique_ptr<Canvas> _sky(const ArtRequest& request);
    static std::unique_ptr<Canvas> _rise(const ArtRequest& request, const Rise& rise);
    static std::unique_ptr<Canvas> _sunRays(const ArtRequest& request);
    static std::unique_ptr<Canvas> _groundLight(const ArtRequest& request);
};

}  // namespace bundlegen
