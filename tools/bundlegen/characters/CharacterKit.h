#pragma once
#include <string>
#include <vector>

#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// Drawing and motion helpers shared by the characters: the house look (soft top-left light,
// thin darker outline) applied to the current path, limbs, eyes, and the two-bone reach the
// walking and skiing legs use.
class CharacterKit {
public:
    // The largest scale the game's data shows a skeleton at (menu zoom included), so its
    // images are painted sharp enough for the biggest of its uses.
    static double drawScale(const std::string& skeletonPath);

    // The outline colour of a fill: the same hue, much darker.
    static Color outlineOf(const Color& c) { return c.shade(-0.62); }
    // Fills the current path lit from the top left and outlines it; `line` 0 leaves it bare.
    static void lit(Painter& p, const Color& c, double line, double light = 0.16);
    // Fills the current path flat and outlines it.
    static void flat(Painter& p, const Color& c, double line);
    // A limb from a to b, `width` across, lit and outlined.
    static void limb(Painter& p, Point a, Point b, double width, const Color& c, double line);
    // A round eye looking along (lookX, lookY) (each -1..1), with a highlight.
    static void eye(Painter& p, Point c, double r, double lookX = 0.3, double lookY = 0);
    // A five-pointed star around c.
    static void star(Painter& p, Point c, double outer, double inner, double rotation = 0);
    // A ragged fur edge: a closed outline through `points` with small tufts between them.
    static void furry(Painter& p, const std::vector<Point>& points, double tuft);

    // The knee (or elbow) of a two-bone limb from `root` to `end` with bone lengths l1 and l2,
    // bending to the side of `bend` (+1 to the right of root→end on the picture, -1 left).
    // An end out of reach is pulled in along the same line.
    static Point reach(Point root, Point end, double l1, double l2, double bend);
    // Where a foot is at a phase (0..1, wrapping) of its step: planted and sliding back for the
    // first `stance` of the cycle, then lifted and swung forward.
    static Point footAt(Point anchor, double phase, double stride, double lift, double stance = 0.55);
    static Point along(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    // Degrees counter-clockwise on screen of the direction a→b.
    static double angleOf(Point a, Point b);
};

}  // namespace bundlegen
