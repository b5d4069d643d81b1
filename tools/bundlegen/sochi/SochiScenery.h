#pragma once
#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// The shapes Sochi's meadow and track share between their strips and scenery: the slim
// Caucasian fir of the pine groves and the invented national-style flags that fly over
// the meadow and along the race. Coordinates are the caller's, y down; no outlines.
class SochiScenery {
public:
    // How far back a piece stands: haze takes it towards the low sky, dark towards shadow.
    struct Tone {
        double haze = 0;
        double dark = 0;
    };
    static Color toned(const Color& c, Tone tone);

    struct FirColors {
        Color needles;
        Color snow;
        Color trunk;
    };
    // A slim fir standing on (x, baseY): six drooping tiers, each upper one hanging over the
    // next, snow on the shoulders. `snowDepth` 0..1 is how much of each tier is white.
    static void fir(Painter& p, double x, double baseY, double height, const FirColors& colors,
                    double snowDepth = 0.16);
    // A flat fir for far groves: one colour, narrow jagged tiers, a white tip.
    static void firSilhouette(Painter& p, double x, double baseY, double height, const Color& fill, const Color& snow);

    // A six-armed snowflake of strokes, each arm with two pairs of ticks: the emblem on the
    // race's boards and arches.
    static void snowflake(Painter& p, double cx, double cy, double r, const Color& c, double width);

    // The number of flag designs; a design number is taken modulo it.
    static constexpr int FLAG_DESIGNS = 8;
    // Paints flag design `design` flat over the rectangle; the caller clips it to the cloth.
    // Every design is made up for the game: bands, crosses, discs and stars in bright
    // primaries, none of them a real country's.
    static void flagDesign(Painter& p, int design, double x, double y, double w, double h, Tone tone);
    // A flag flying from a pole: the hoist edge runs down from (hoistX, topY), the cloth
    // ripples in `waves` waves that grow towards the fly, with lit and shaded folds.
    static void wavingFlag(Painter& p, int design, double hoistX, double topY, double w, double h, double waves,
                           Tone tone);
};

}  // namespace bundlegen
