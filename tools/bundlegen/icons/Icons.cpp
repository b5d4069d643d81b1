/*
 * Draws the pictures of powerups, upgrades and achievements, choosing each by its file stem.
 * registerArt ties icon paths to _powerup and the achievements family to _achievement. _powerup
 * composes emblems directly, while _achievement takes a backdrop colour and a draw function from
 * motifOf, then adds snow, the motif, a ribbon where the stem carries a count, and a frame. Both
 * throw std::invalid_argument for a stem they don't know, so a new kind of name needs a branch
 * here.
 */
#include "tools/bundlegen/icons/Icons.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/icons/Emblems.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/ui/UiPaint.h"

namespace bundlegen {

namespace {

constexpr double PI = std::numbers::pi;
using K = CharacterKit;

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A circular arrow round c: the "again and again" of the life restore.
void circularArrow(Painter& p, Point c, double r, double width, const Color& colour, double line) {
    cairo_t* cr = p.cr();
    // cairo_arc draws a line from the current point, if there is one, to its own start, so a
    // leftover path is dropped first.
    cairo_new_path(cr);
    // Three quarters of a turn, clockwise as y points down: from 153 degrees at the lower left,
    // over the top, to 423, which is 63 at the lower right. The gap is at the bottom.
    cairo_arc(cr, c.x, c.y, r, PI * 0.85, PI * 2.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wider stroke goes first and keeps the path; the second covers its middle, leaving a rim
    // `line` wide on either side.
    p.strokePreserve(K::outlineOf(colour), width + line * 2);
    p.stroke(colour, width);
    double a = PI * 2.35;
    Point tip{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
    // The tangent in the arc's direction of travel; with n pointing outwards, the head comes out
    // 1.6 widths long and 2.6 across its base.
    Point dir{-std::sin(a), std::cos(a)};
    Point n{std::cos(a), std::sin(a)};
    p.polygon({{tip.x + dir.x * width * 1.6, tip.y + dir.y * width * 1.6},
               {tip.x + n.x * width * 1.3, tip.y + n.y * width * 1.3},
               {tip.x - n.x * width * 1.3, tip.y - n.y * width * 1.3}});
    p.fillOutlined(colour, K::outlineOf(colour), line);
}

// A small white "+" badge on a green disc, for "more of".
void plusBadge(Painter& p, Point c, double r, double line) {
    p.circle(c.x, c.y, r);
    K::lit(p, Palette::GO_GREEN, line);
    UiPaint::glyph(p, UiPaint::Glyph::PLUS, c, r * 1.5, UiPaint::WHITE);
}

// What an achievement's picture shows, by its file name.
struct Motif {
    Color sky;
    // Takes the painter, the centre, the size across and the outline width.
    std::function<void(Painter&, Point, double, double)> draw;
};

// The first match from the top wins. A prefix must stand at the very start, so more_magnets_ names
// don't fall into the magnets_ branch. Names such as runs_10 and runs_100 share one picture and
// differ only in the ribbon.
Motif motifOf(const std::string& stem) {
    using M = Emblems::Medal;
    auto medal = [](M kind) {
        return [kind](Painter& p, Point c, double s, double l) { Emblems::medal(p, c, s, l, kind); };
    };
    if (stem == "destination_colombia")
        return {Palette::CO_SKY, [](Painter& p, Point c, double s, double l) {
                    p.circle(c.x + s * 0.28, c.y - s * 0.28, s * 0.14);
                    p.fill(Color::hex("#FFE08A"));
                    Emblems::palm(p, {c.x - s * 0.08, c.y + s * 0.02}, s * 0.9, l);
                }};
    if (stem == "destination_sochi")
        return {Palette::SO_SKY, [](Painter& p, Point c, double s, double l) { Emblems::flags(p, c, s * 0.9, l); }};
    if (stem == "medal_bronze") return {Color::hex("#F3D9C0"), medal(M::BRONZE)};
    if (stem == "medal_silver") return {Color::hex("#DDE6EE"), medal(M::SILVER)};
    if (stem == "medal_gold") return {Color::hex("#FFF0B8"), medal(M::GOLD)};
    if (startsWith(stem, "runs_"))
        return {Palette::FI_SKY_LOW,
                [](Painter& p, Point c, double s, double l) { Emblems::brekFace(p, c, s * 0.9, l); }};
    // The function keeps its own copy of the stem, because it picks the emblem when it runs, after
    // motifOf has returned.
    if (startsWith(stem, "distance_") || stem == "never_give_up")
        return {Palette::FI_SKY_TOP, [stem](Painter& p, Point c, double s, double l) {
                    if (stem == "never_give_up") {
                        Emblems::heart(p, {c.x, c.y + s * 0.04}, s * 0.8, l);
                        circularArrow(p, c, s * 0.4, s * 0.07, Palette::GO_GREEN, l);
                    } else {
                        Emblems::skis(p, c, s * 0.9, l);
                    }
                }};
    if (startsWith(stem, "obstacles_"))
        return {Color::hex("#E9D8C4"), [](Painter& p, Point c, double s, double l) {
                    // The crate goes first so that the ice cube overlaps it and stands in front.
                    Emblems::crate(p, {c.x - s * 0.16, c.y + s * 0.1}, s * 0.6, l);
                    Emblems::iceCube(p, {c.x + s * 0.2, c.y - s * 0.08}, s * 0.55, l);
                }};
    if (stem == "gold_coins_100" || startsWith(stem, "coins_"))
        return {Color::hex("#FFF0B8"), [stem](Painter& p, Point c, double s, double l) {
                    if (stem == "gold_coins_100")
                        Emblems::coin(p, c, s * 0.85, l);
                    else
                        Emblems::coinStack(p, c, s * 0.95, l);
                }};
    if (stem == "magnet_pull_100")
        return {Color::hex("#FBE3E4"), [](Painter& p, Point c, double s, double l) {
                    Emblems::magnet(p, {c.x - s * 0.12, c.y - s * 0.1}, s * 0.7, l, 20);
                    Emblems::coin(p, {c.x + s * 0.28, c.y + s * 0.26}, s * 0.3, l);
                }};
    if (startsWith(stem, "magnets_"))
        return {Color::hex("#FBE3E4"),
                [](Painter& p, Point c, double s, double l) { Emblems::magnet(p, c, s * 0.9, l); }};
    if (startsWith(stem, "hearts_"))
        return {Color::hex("#FBE3E4"),
                [](Painter& p, Point c, double s, double l) { Emblems::heart(p, c, s * 0.85, l); }};
    if (startsWith(stem, "fast_start_"))
        return {Color::hex("#DCEEF8"),
                [](Painter& p, Point c, double s, double l) { Emblems::rocket(p, c, s * 0.9, l); }};
    if (startsWith(stem, "more_magnets_"))
        return {Color::hex("#FBE3E4"), [](Painter& p, Point c, double s, double l) {
                    // The magnet moves a little left to make room; the badge, drawn over it, ends
                    // 0.45 s from the centre and so stays within the motif's square.
                    Emblems::magnet(p, {c.x - s * 0.06, c.y}, s * 0.8, l);
                    plusBadge(p, {c.x + s * 0.3, c.y + s * 0.28}, s * 0.15, l);
                }};
    if (startsWith(stem, "more_coins_"))
        return {Color::hex("#FFF0B8"), [](Painter& p, Point c, double s, double l) {
                    Emblems::coinStack(p, {c.x - s * 0.06, c.y}, s * 0.85, l);
                    plusBadge(p, {c.x + s * 0.3, c.y + s * 0.28}, s * 0.15, l);
                }};
    if (startsWith(stem, "cameras_"))
        return {Palette::SO_SKY, [](Painter& p, Point c, double s, double l) { Emblems::camera(p, c, s * 0.95, l); }};
    if (startsWith(stem, "barriers_"))
        return {Palette::SO_SKY, [](Painter& p, Point c, double s, double l) { Emblems::barrier(p, c, s * 0.95, l); }};
    if (startsWith(stem, "washers_"))
        return {Color::hex("#D9D4CC"),
                [](Painter& p, Point c, double s, double l) { Emblems::washer(p, c, s * 0.9, l); }};
    throw std::invalid_argument("no achievement picture for " + stem);
}

// The number a file name ends in ("runs_100" is "100"), empty when none.
std::string trailingNumber(const std::string& stem) {
    size_t end = stem.size(), start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(stem[start - 1]))) --start;
    // For "runs_100" start stops at 5 and this gives "100". With no digits at the end start equals
    // the size, which substr accepts, giving an empty string.
    return stem.substr(start, end - start);
}

}  // namespace

std::unique_ptr<Canvas> Icons::_powerup(const ArtRequest& request) {
    auto canvas = request.canvas({POWERUP_SIZE, POWERUP_SIZE});
    Painter p(canvas->cr());
    // Read back from the canvas, as the default size passed above holds only where the data names
    // none.
    const double s = canvas->width();
    // Turns an outline given in pixels into design units, so it stays equally thick at any
    // resolution: at 2 pixels per unit it is half as many units.
    const double line = CharacterRig::OUTLINE_PIXELS / request.pixelsPerUnit;
    const Point c{s / 2, s / 2};
    const std::string stem = request.stem();
    if (stem == "pu_fast_start") {
        Emblems::rocket(p, c, s * 0.92, line);
    } else if (stem == "pu_magnet") {
        Emblems::magnet(p, {c.x, c.y + s * 0.04}, s * 0.9, line);
    } else if (stem == "pu_coins") {
        Emblems::coinStack(p, c, s * 0.92, line);
    } else if (stem == "pu_extra_life_restore") {
        Emblems::heart(p, {c.x, c.y + s * 0.03}, s * 0.62, line);
        // At s = 300 the ring's radius is 114 and its width 21, so the arrowhead reaches 114 +
        // 27.3 = 141.3 from the centre, plus its outline, against 150 to the edge. Enlarging
        // either share soon cuts it off.
        circularArrow(p, c, s * 0.38, s * 0.07, Palette::GO_GREEN, line);
    } else if (stem == "pu_extra_life") {
        Emblems::heart(p, {c.x - s * 0.05, c.y}, s * 0.8, line);
        plusBadge(p, {c.x + s * 0.3, c.y + s * 0.28}, s * 0.14, line);
    } else {
        throw std::invalid_argument("no powerup picture for " + request.entry.path);
    }
    return canvas;
}

std::unique_ptr<Canvas> Icons::_achievement(const ArtRequest& request) {
    auto canvas = request.canvas({ACHIEVEMENT_SIZE, ACHIEVEMENT_SIZE});
    Painter p(canvas->cr());
    const double s = canvas->width();
    const double line = CharacterRig::OUTLINE_PIXELS / request.pixelsPerUnit;
    const std::string stem = request.stem();
    // Looked up before painting, so an unknown stem throws without any drawing done.
    Motif motif = motifOf(stem);
    // Opaque all over: the picture is a photo-like square.
    p.rect(0, 0, s, s);
    p.fillRadial({s * 0.35, s * 0.3}, 0, s * 0.9, {{0, motif.sky.shade(0.45)}, {1, motif.sky.shade(-0.08)}});
    // Only the ellipse's top shows, rising to 0.76 s as a low snow bank.
    p.ellipse(s / 2, s * 1.02, s * 0.75, s * 0.26);
    p.fill(Palette::SNOW.withAlpha(0.9));
    std::string number = trailingNumber(stem);
    bool counted = !number.empty() && !startsWith(stem, "destination_");
    // With a count the motif shrinks and moves up to clear the ribbon. At s = 256 it spans about
    // 28 to 187 down the picture and the ribbon starts at 184, so the ribbon must be painted after
    // it.
    Point c{s / 2, counted ? s * 0.42 : s / 2};
    motif.draw(p, c, counted ? s * 0.62 : s * 0.78, line);
    if (counted) {
        // The count on a ribbon along the bottom.
        const double h = s * 0.24;
        p.roundedRect(s * 0.12, s * 0.72, s * 0.76, h, h * 0.4);
        K::lit(p, Palette::DEEP_BLUE, line);
        std::string text = startsWith(stem, "distance_") ? number + " KM" : number;
        UiPaint::label(p, UiPaint::font(), text, h * 0.82, {s / 2, s * 0.72 + h * 0.52}, UiPaint::WHITE,
                       Palette::DEEP_BLUE, 0);
    }
    // Half of this stroke falls outside the canvas, so doubling the width leaves a frame one
    // `line` wide.
    p.rect(0, 0, s, s);
    p.stroke(Palette::DEEP_BLUE.withAlpha(0.5), line * 2);
    return canvas;
}

void Icons::registerArt(ArtCatalog& catalog) {
    // Stems are not checked here; an unknown one throws when _powerup runs.
    for (const auto& powerup : config.game.powerups) catalog.add(powerup.icon, _powerup);
    // An upgrade may share its icon with a powerup or an earlier upgrade, so only paths not yet in
    // the catalog are added. This loop has to follow the powerups, which are added without such a
    // test.
    for (const auto& upgrade : config.game.upgrades)
        if (!catalog.find(upgrade.icon)) catalog.add(upgrade.icon, _powerup);
    catalog.addFamily("achievements/", _achievement);
}

}  // namespace bundlegen
