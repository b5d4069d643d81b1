#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// The airport's pieces in front of the hall: the x-ray gate the hero skis through, the
// steel trusses under the roof, the belt barriers, the luggage and the columns. The
// nearer a piece's layer, the darker and plainer it is drawn.
class AirportPieces {
public:
    static void registerArt(ArtCatalog& catalog);

private:
    static std::unique_ptr<Canvas> _xray(const ArtRequest& request);
    // A truss that repeats edge to edge along the roof; `lamps` hangs lights under it.
    static std::unique_ptr<Canvas> _truss(const ArtRequest& request, const Color& steel, bool lamps);
    static std::unique_ptr<Canvas> _barrier(const ArtRequest& request);
    static std::unique_ptr<Canvas> _luggage(const ArtRequest& request, double dark);
    static std::unique_ptr<Canvas> _column(const ArtRequest& request);

    static void _suitcase(Painter& p, double x, double baseY, double w, double h, const Color& c);
    static void _duffel(Painter& p, double x, double baseY, double w, double h, const Color& c);
    static void _skiBag(Painter& p, double x, double baseY, double length, const Color& c);
};

}  // namespace bundlegen
