#include "tools/bundlegen/colombia/ColombiaMeadowObjects.h"

#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/kit/Palette.h"

namespace bundlegen {

std::unique_ptr<Canvas> ColombiaMeadowObjects::_backlight(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // A wide soft glow standing on the ground, gone at every edge of the picture so the
    // row can lay it anywhere.
    const double rx = w / 2, ry = h * 0.5;
    p.save();
    p.translate(w / 2, h * 0.5);
    p.scale(1, ry / rx);
    p.glow(0, 0, rx, Color::hex("#FFF6CF").withAlpha(0.55));
    p.glow(0, 0, rx * 0.45, Palette::CO_SUNBEAM.withAlpha(0.35));
    p.restore();
    return canvas;
}

void ColombiaMeadowObjects::registerArt(ArtCatalog& catalog) {
    catalog.add("colombia-meadow_03_backlight.png", _backlight);
}

}  // namespace bundlegen
