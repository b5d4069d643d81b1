#pragma once
#include <cstdint>

#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The Colombian forest's background strips, back to front: the misty backdrop, the
// blurred far forest, banks of undergrowth between three bands of fog, the trunks and
// palms of the middle distance, the grass banks along the track, the grassy track
// itself, the dark grass in front and the strip below the scene on tall screens. The
// meadow runs on the same track and grass. Every strip tiles seamlessly.
class ColombiaForestStrips {
public:
    static void registerArt(ArtCatalog& catalog);

    // A bank of undergrowth: a mass of leaves whose top lies at `ground` (a scene
    // height), plants rising up to `rise` above it, hazed towards the fog by `haze`.
    struct Bank {
        double ground;
        double rise;
        double haze;
        uint64_t seed;
        bool flowers = false;
        double ferns = 0.45;  // share of ferns among the plants, the rest grass and broad leaves
    };

private:
    static std::unique_ptr<Canvas> _backdrop(const ArtRequest& request);
    static std::unique_ptr<Canvas> _farForest(const ArtRequest& request);
    static std::unique_ptr<Canvas> _bank(const ArtRequest& request, const Bank& bank);
    static std::unique_ptr<Canvas> _fog(const ArtRequest& request, double centre, double alpha, uint64_t seed);
    static std::unique_ptr<Canvas> _trees(const ArtRequest& request);
    static std::unique_ptr<Canvas> _track(const ArtRequest& request);
    static std::unique_ptr<Canvas> _frontGrass(const ArtRequest& request, double dark, uint64_t seed);
    static std::unique_ptr<Canvas> _padding(const ArtRequest& request);
};

}  // namespace bundlegen
