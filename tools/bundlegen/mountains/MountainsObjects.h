#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Color.h"

namespace bundlegen {

// The things the mountains' layers scatter: the three ranges of jagged peaks hanging from
// the top of the scene, the stones by the track and the dark drifts and rocks that pass in
// front. Members of a family draw their own variation from their numbers.
class MountainsObjects {
public:
    static void registerArt(ArtCatalog& catalog);

    // One range's look. Heights are scene heights above the scene's bottom: the pictures
    // hang from the top, so a range's ends meet its neighbours' at `footY` whatever the
    // picture's height, and one layer's peaks reach from `peakLow` to `peakHigh`.
    struct RangeLook {
        Color rock;
        double haze = 0;    // towards the low sky
        double shadow = 0;  // opacity of the faces turned from the light
        double footY = 0;
        double snowY = 0;  // caps reach down to about here
        double peakLow = 0, peakHigh = 0;
    };

    // The scene height of an image's top edge as the data places it, from the kind that
    // shows it and the layer that spawns that kind.
    static double sceneTop(const std::string& imagePath, double height);

private:
    static std::unique_ptr<Canvas> _range(const ArtRequest& request, const RangeLook& look, uint64_t family);
    static std::unique_ptr<Canvas> _stone(const ArtRequest& request);
    static std::unique_ptr<Canvas> _frontPiece(const ArtRequest& request);
};

}  // namespace bundlegen
