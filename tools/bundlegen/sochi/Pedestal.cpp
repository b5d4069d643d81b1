/*
 * Paints a three-step podium on the canvas the request supplies, with nearly all sizes taken as
 * fractions of its width and height so that the drawing scales with the picture, and registers it
 * as pedestal.png.
 */
#include "tools/bundlegen/sochi/Pedestal.h"

#include <algorithm>

#include "tools/bundlegen/SourceFiles.h"
#include "tools/bundlegen/kit/FontFace.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/kit/Palette.h"

namespace bundlegen {

std::unique_ptr<Canvas> Pedestal::_podium(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    FontFace font(SourceFiles::FONT);
    const Color blue = Color::hex("#1D4E89");
    const Color red = Color::hex("#E63946");
    const Color top = Color::hex("#F7FBFD");
    struct Step {
        double x0, x1, height;
        const char* label;
        Color medal;
    };
    // First place comes last because it overlaps its neighbours by 0.02 of the width on either
    // side and has to lie in front of them.
    const Step steps[] = {{0.02, 0.35, 0.6, "2", Color::hex("#C0C7D0")},
                          {0.65, 0.98, 0.45, "3", Color::hex("#CD7F32")},
                          {0.33, 0.67, 0.9, "1", Color::hex("#F4C430")}};
    const double ground = h * 0.97, lid = h * 0.07;
    for (const Step& s : steps) {
        // With h 1000 the winner's lid starts at 970 - 900 = 70 and its front runs from 140 to
        // 970.
        double x0 = w * s.x0, x1 = w * s.x1, y = ground - h * s.height;
        // The front in the track's blue with a red band, the top lit white.
        p.rect(x0, y + lid, x1 - x0, ground - y - lid);
        p.fillLinear({x0, 0}, {x1, 0}, {{0, blue.shade(0.12)}, {1, blue.shade(-0.2)}});
        p.rect(x0, y + lid + h * 0.03, x1 - x0, h * 0.05);
        p.fill(red);
        p.rect(x0 - 6, y, x1 - x0 + 12, lid);
        p.fillLinear({0, y}, {0, y + lid}, {{0, top}, {1, Palette::SNOW_SHADE}});
        p.rect(x0 - 6, y, x1 - x0 + 12, ground - y);
        p.stroke(Palette::DEEP_BLUE.withAlpha(0.6), 4);
        double cx = (x0 + x1) / 2, cy = y + lid + (ground - y - lid) * 0.55;
        // The smaller limit wins, so the disc fits a narrow step as well as a low one.
        double r = std::min((x1 - x0) * 0.3, (ground - y - lid) * 0.3);
        p.circle(cx, cy, r);
        p.fillRadial({cx - r * 0.3, cy - r * 0.3}, 0, r * 1.3, {{0, s.medal.shade(0.35)}, {1, s.medal.shade(-0.15)}});
        p.text(font, s.label, r * 1.5, cx, cy + r * 0.52);
        p.fill(Palette::DEEP_BLUE);
    }
    // Snow heaped along the foot.
    p.rect(0, ground - h * 0.02, w, h - ground + h * 0.02);
    // Painted last so the snow covers the feet of the steps; it reaches from 0.95h to the lower
    // edge.
    p.fill(Palette::SNOW_SHADE);
    return canvas;
}

void Pedestal::registerArt(ArtCatalog& catalog) { catalog.add("pedestal.png", _podium); }

}  // namespace bundlegen
