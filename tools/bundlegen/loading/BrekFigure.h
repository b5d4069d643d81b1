#pragma once
#include "tools/bundlegen/kit/Mood.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// Brek drawn whole, for pictures (not the animated skeleton): a slim skier in a red suit
// with white stripes, a big head under a knitted hat, goggles, skis and poles.
// Figure units: about 100 from hat to skis, origin at the hip, facing right, y down.
class BrekFigure {
public:
    // Mid-air, knees tucked, ski tips raised.
    static void drawJump(Painter& p, const Mood& mood);

    static constexpr double HEIGHT = 100;

private:
    static void _limb(Painter& p, const Mood& mood, Point a, Point b, double width, bool stripe);
    static void _head(Painter& p, const Mood& mood, Point centre, double radius);
    static void _ski(Painter& p, const Mood& mood, Point tail, Point tip);
};

}  // namespace bundlegen
