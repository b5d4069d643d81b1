#pragma once
#include <string>

#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// Small pictures of the game's things, for icons, badges and the tutorial's tablet: each
// fits a square `s` across centred on c, lit from the top left and outlined `line` wide.
class Emblems {
public:
    enum class Medal { BRONZE, SILVER, GOLD };

    static void iceCube(Painter& p, Point c, double s, double line);
    static void crate(Painter& p, Point c, double s, double line);
    static void barrel(Painter& p, Point c, double s, double line);
    static void camera(Painter& p, Point c, double s, double line);
    static void fence(Painter& p, Point c, double s, double line);
    static void barrier(Painter& p, Point c, double s, double line);
    static void washer(Painter& p, Point c, double s, double line);
    static void coin(Painter& p, Point c, double s, double line, bool gold = true);
    static void coinStack(Painter& p, Point c, double s, double line);
    static void magnet(Painter& p, Point c, double s, double line, double angle = 0);
    static void heart(Painter& p, Point c, double s, double line);
    static void rocket(Painter& p, Point c, double s, double line);
    static void medal(Painter& p, Point c, double s, double line, Medal kind);
    static void bearFace(Painter& p, Point c, double s, double line);
    static void brekFace(Painter& p, Point c, double s, double line);
    static void palm(Painter& p, Point c, double s, double line);
    static void skis(Painter& p, Point c, double s, double line);
    static void flags(Painter& p, Point c, double s, double line);
    // Brek in mid-jump, `s` tall.
    static void brekJumping(Painter& p, Point c, double s);

    static Color medalColor(Medal kind);
    // The heart's outline as a path, for fills of one's own.
    static void heartPath(Painter& p, Point c, double s);
};

}  // namespace bundlegen
