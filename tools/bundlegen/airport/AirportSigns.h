#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

class FontFace;

// The signs hanging from the airport's roof: orange boards with white pictograms and
// words, on rods from the top of the scene. Those on the nearest layer are darker.
class AirportSigns {
public:
    static void registerArt(ArtCatalog& catalog);

    // What a sign shows; every board fills the picture's width below its rods.
    enum class Face { DEPARTURES, ARRIVALS, GATES, ARROW, EXIT, CHANGE };

private:
    // `rods` and `board` are the board's top and bottom as fractions of the picture's height.
    static std::unique_ptr<Canvas> _sign(const ArtRequest& request, Face face, double rods, double board, double dark);

    // Pictograms centred on (cx, cy), `size` across, in the given colour.
    static void _plane(Painter& p, double cx, double cy, double size, double degrees, const Color& c);
    static void _arrow(Painter& p, double cx, double cy, double size, const Color& c);
    static void _runner(Painter& p, double cx, double cy, double size, const Color& c);
    static void _exchange(Painter& p, const FontFace& font, double cx, double cy, double size, const Color& c,
                          const Color& ground);
};

}  // namespace bundlegen
