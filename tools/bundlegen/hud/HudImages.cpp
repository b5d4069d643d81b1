#include "tools/bundlegen/hud/HudImages.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/icons/Emblems.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/ui/UiPaint.h"

namespace bundlegen {

namespace {

using K = CharacterKit;

const Color BAR_FILL = Color::hex("#F4C430");

double outline(const ArtRequest& request) { return CharacterRig::OUTLINE_PIXELS / request.pixelsPerUnit; }

const HudElement& element(const std::string& key) {
    const HudElement* e = config.game.hud.element(key);
    if (!e || !e->image) throw std::invalid_argument("the HUD has no image element " + key);
    return *e;
}

// Where the bar's channel lies inside the track picture (design units from its top-left):
// from the left cap's left edge to the full body's right edge, as the data places them.
Box channelInBack() {
    const HudElement& back = element("bar_back");
    const HudElement& body = element("bar_body");
    const HudElement& cap = element("bar_left");
    const double left = back.offset.x - back.size->x / 2, top = -back.offset.y - back.size->y / 2;
    const double x0 = cap.offset.x - cap.size->x / 2 - left;
    const double x1 = body.offset.x - body.pivot->x + body.size->x / 2 - left;
    const double yc = -body.offset.y - top;
    return {x0, yc - body.size->y / 2, x1, yc + body.size->y / 2};
}

}  // namespace

std::unique_ptr<Canvas> HudImages::_pause(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double s = canvas->width(), line = outline(request);
    UiPaint::button(p, Box::around({s / 2, s * 0.47}, s * 0.88, s * 0.88), Palette::DEEP_BLUE.shade(0.1), line);
    p.circle(s / 2, s * 0.44, s * 0.34);
    p.stroke(Palette::PANEL_BORDER, line);
    UiPaint::glyph(p, UiPaint::Glyph::PAUSE, {s / 2, s * 0.44}, s * 0.46, UiPaint::WHITE);
    return canvas;
}

std::unique_ptr<Canvas> HudImages::_heart(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height(), line = outline(request);
    p.save();
    p.translate(w / 2, h / 2);
    p.scale(w / h, 1);
    Emblems::heart(p, {0, h * 0.06}, h * 1.08, line);
    p.restore();
    return canvas;
}

std::unique_ptr<Canvas> HudImages::_heartOutline(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height(), line = outline(request);
    p.save();
    p.translate(w / 2, h / 2);
    p.scale(w / h, 1);
    // An empty heart: a dark well with a white rim, where a life is missing.
    Emblems::heartPath(p, {0, h * 0.06}, h * 1.08);
    p.fillPreserve(Palette::DEEP_BLUE.withAlpha(0.45));
    p.strokePreserve(Palette::DEEP_BLUE, line * 2.4);
    p.stroke(UiPaint::WHITE, line * 1.1);
    p.restore();
    return canvas;
}

std::unique_ptr<Canvas> HudImages::_barBack(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double line = outline(request);
    const Box ch = channelInBack();
    const double r = ch.height() / 2;
    // The track: a rounded deep blue groove with the light border, the finish flag at its end.
    const Box groove = ch.grown(line * 2.2);
    p.roundedRect(groove.x0, groove.y0, groove.width(), groove.height(), groove.height() / 2);
    p.fill(Palette::DEEP_BLUE.withAlpha(0.75));
    p.roundedRect(groove.x0, groove.y0, groove.width(), groove.height(), groove.height() / 2);
    p.stroke(Palette::PANEL_BORDER, line);
    p.roundedRect(ch.x0, ch.y0, ch.width(), ch.height(), r);
    p.fill(Palette::DEEP_BLUE.shade(-0.35));
    // Ticks at every quarter of the way.
    for (int i = 1; i < 4; ++i) {
        double x = ch.x0 + ch.width() * i / 4;
        p.rect(x - line * 0.5, ch.y0 + line, line, ch.height() - 2 * line);
        p.fill(Palette::PANEL_BORDER.withAlpha(0.5));
    }
    // A small chequered flag past the end of the groove.
    const double fx = groove.x1 + line, fy = groove.y0 - ch.height() * 1.6, cell = ch.height() * 0.45;
    p.rect(fx - line * 0.6, fy, line * 1.2, groove.y1 - fy);
    p.fill(Palette::SNOW);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            p.rect(fx + col * cell, fy + row * cell, cell, cell);
            p.fill((row + col) % 2 ? Palette::DEEP_BLUE : Palette::SNOW);
        }
    p.rect(fx, fy, cell * 4, cell * 3);
    p.stroke(Palette::DEEP_BLUE, line * 0.8);
    return canvas;
}

std::unique_ptr<Canvas> HudImages::_barBody(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // Stretched from nothing to full: only vertical shading, so any width looks the same.
    p.rect(0, 0, w, h);
    p.fillLinear({0, 0}, {0, h}, {{0, BAR_FILL.shade(0.45)}, {0.45, BAR_FILL}, {1, BAR_FILL.shade(-0.25)}});
    p.rect(0, h * 0.18, w, h * 0.16);
    p.fill(Color{1, 1, 1, 0.45});
    return canvas;
}

std::unique_ptr<Canvas> HudImages::_barCap(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    // The rounded left end of the body, shaded as the body is.
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), w, h / 2, std::min(w, h / 2), 0.5 * std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_close_path(p.cr());
    p.fillLinear({0, 0}, {0, h}, {{0, BAR_FILL.shade(0.45)}, {0.45, BAR_FILL}, {1, BAR_FILL.shade(-0.25)}});
    p.rect(w * 0.3, h * 0.18, w * 0.7, h * 0.16);
    p.fill(Color{1, 1, 1, 0.45});
    return canvas;
}

void HudImages::registerArt(ArtCatalog& catalog) {
    catalog.add(*element("pause_icon").image, _pause);
    catalog.add(*element("life_heart_1").image, _heart);
    catalog.add(*element("life_outline_1").image, _heartOutline);
    catalog.add(*element("bar_back").image, _barBack);
    catalog.add(*element("bar_body").image, _barBody);
    catalog.add(*element("bar_left").image, _barCap);
}

}  // namespace bundlegen
