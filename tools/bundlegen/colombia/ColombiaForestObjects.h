#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The things the Colombian forest's layers scatter along the way: trunks and palms
// reaching out of the top of the picture, beams of light, the big trees near the track,
// and in front of the skier dark ferns, grass, trunks, lianas and leaves hanging from
// above; last the pieces below the scene on tall screens. Each family draws its members'
// variations from their numbers, so the data decides how many there are.
class ColombiaForestObjects {
public:
    static void registerArt(ArtCatalog& catalog);

    // How far back a piece stands: haze takes it into the fog, dark towards shadow.
    struct Depth {
        double haze = 0;
        double dark = 0;
    };

private:
    static std::unique_ptr<Canvas> _midTree(const ArtRequest& request);
    static std::unique_ptr<Canvas> _light(const ArtRequest& request);
    static std::unique_ptr<Canvas> _bigTree(const ArtRequest& request, Depth depth);
    static std::unique_ptr<Canvas> _ferns(const ArtRequest& request);
    static std::unique_ptr<Canvas> _frontTree(const ArtRequest& request);
    static std::unique_ptr<Canvas> _lianas(const ArtRequest& request);
    static std::unique_ptr<Canvas> _tallGrass(const ArtRequest& request);
    static std::unique_ptr<Canvas> _topLeaves(const ArtRequest& request);
    static std::unique_ptr<Canvas> _paddingPiece(const ArtRequest& request);
};

}  // namespace bundlegen
