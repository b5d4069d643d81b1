#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

class FontFace;

// Sponsor boards of invented brands on two posts, shared by every environment: no snow
// or leaves on them, and the board in the upper part of the picture, since the ground
// in front hides the foot of the posts.
class Billboards {
public:
    static void registerArt(ArtCatalog& catalog);

    enum class Brand { COCOA, WAX, GOGGLES, RADIO, TRAVEL };

private:
    static std::unique_ptr<Canvas> _board(const ArtRequest& request, Brand brand);
    // Each brand's poster inside the board's frame, (x, y, w, h) its area.
    static void _cocoa(Painter& p, const FontFace& font, double x, double y, double w, double h);
    static void _wax(Painter& p, const FontFace& font, double x, double y, double w, double h);
    static void _goggles(Painter& p, const FontFace& font, double x, double y, double w, double h);
    static void _radio(Painter& p, const FontFace& font, double x, double y, double w, double h);
    static void _travel(Painter& p, const FontFace& font, double x, double y, double w, double h);
};

}  // namespace bundlegen
