#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

class FontFace;

// The terminal hall behind the airport interlude: one picture the length of the airport,
// cut into the two halves the data lays side by side, so the halves meet without a seam.
// From the entrance on the left: check-in desks under a departures board, a window
// onto the apron, the security wall, the gates with their planes, and the way out.
class AirportHall {
public:
    static void registerArt(ArtCatalog& catalog);

    // Where the hall's levels lie, in scene heights above the scene's bottom.
    static constexpr double FLOOR_TOP = 430;
    static constexpr double WALL_TOP = 1260;

    // The airport x of an image's left edge, from the kind that shows it.
    static double airportLeft(const std::string& imagePath, double width);

private:
    static std::unique_ptr<Canvas> _half(const ArtRequest& request);
    // The whole hall in airport coordinates, y down from the scene's top.
    static void _draw(Painter& p, const FontFace& font, double length);
    static void _floor(Painter& p, double length);
    static void _ceiling(Painter& p, double length);
    static void _window(Painter& p, double x0, double x1, uint64_t seed);
    static void _plane(Painter& p, double x, double baseY, double length, const Color& tail);
    static void _checkIn(Painter& p, const FontFace& font, double x0, double x1);
    static void _board(Painter& p, const FontFace& font, double x, double y, double w, double h);
    static void _seats(Painter& p, double x0, double x1);
    static void _plant(Painter& p, double x);
    static void _security(Painter& p, const FontFace& font, double x0, double x1);
    static void _gate(Painter& p, const FontFace& font, double x, const char* number);
    static void _doors(Painter& p, double x0, double x1);
    static void _facade(Painter& p, double x0, double x1);
};

}  // namespace bundlegen
