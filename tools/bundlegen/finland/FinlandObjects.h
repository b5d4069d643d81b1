#pragma once
#include "tools/bundlegen/ArtCatalog.h"

namespace bundlegen {

// The things Finland's layers scatter along the way: the sauna, snowy bushes, spruce and
// birch, boughs hanging from the top, rocks capped with snow, and the dark foreground
// pieces that pass in front of the skier. Each family draws its members' variations
// from their numbers, so the data decides how many there are.
class FinlandObjects {
public:
    static void registerArt(ArtCatalog& catalog);

    // How far back a piece stands: haze takes it towards the sky, dark towards shadow.
    struct Depth {
        double haze = 0;
        double dark = 0;
    };

private:
    static std::unique_ptr<Canvas> _sauna(const ArtRequest& request);
    static std::unique_ptr<Canvas> _bough(const ArtRequest& request, Depth depth);
    static std::unique_ptr<Canvas> _bush(const ArtRequest& request, Depth depth);
    static std::unique_ptr<Canvas> _tree(const ArtRequest& request);
    static std::unique_ptr<Canvas> _rock(const ArtRequest& request, Depth depth);
    static std::unique_ptr<Canvas> _frontTree(const ArtRequest& request);
    static std::unique_ptr<Canvas> _paddingPiece(const ArtRequest& request);
};

}  // namespace bundlegen
