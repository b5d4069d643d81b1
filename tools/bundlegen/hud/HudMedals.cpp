/*
 * Builds two families of skeletons, both driven by the medal entries of the HUD settings: markers
 * that stand on the progress bar, and podium photos that flash up and fly away. Each entry's kind
 * ("bronze", "silver" or "gold") is bound to a builder at registration and later selects the
 * settings, the colours and, for a photo, the podium step. A marker's place is worked out from the
 * same bar settings and track constants that describe the run, so it moves when they change. Both
 * builders add their pieces first and key the animation afterwards.
 */
#include "tools/bundlegen/hud/HudMedals.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "config/Config.h"
#include "config/GameConstants.h"
#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/icons/Emblems.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/ui/UiPaint.h"
#include "tools/bundlegen/ui/UiRig.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using W = SkeletonWriter;
using M = Emblems::Medal;
constexpr double PI = std::numbers::pi;
// A curve given with a key shapes the stretch from that key to the next: quick then settling, slow
// then speeding up, or gentle at both ends.
const W::Bezier EASE_OUT{0.2, 0.7, 0.4, 1};
const W::Bezier EASE_IN{0.55, 0, 0.9, 0.5};
const W::Bezier EASE_IN_OUT{0.42, 0, 0.58, 1};

M medalKind(const std::string& kind) {
    if (kind == "bronze") return M::BRONZE;
    if (kind == "silver") return M::SILVER;
    if (kind == "gold") return M::GOLD;
    throw std::invalid_argument("no medal " + kind);
}

// The track position (design units, the skier's place included) at which the HUD awards it.
double awardPosition(const std::string& kind) {
    // Bronze is won where the silver stretch starts and silver where the gold one starts; gold
    // comes AIRPORT_LEN before the end of its own stretch. Any other kind would get the gold
    // position, but _medal has already turned such names away through medalKind.
    if (kind == "bronze") return SOCHITRACK_SILVER_START;
    if (kind == "silver") return SOCHITRACK_GOLD_START;
    return SOCHITRACK_GOLD_START + SOCHITRACK_GOLD_LEN - AIRPORT_LEN;
}

// Returns a reference into the group it is given, so that group must outlive the result. A missing
// kind throws.
const SkeletonObjectSettings& settingsOf(const std::map<std::string, SkeletonObjectSettings>& group,
                                         const std::string& kind) {
    auto it = group.find(kind);
    if (it == group.end()) throw std::invalid_argument("the HUD has no medal " + kind);
    return it->second;
}

Color white(double a) { return Color{1, 1, 1, a}; }

}  // namespace

// Turns a share of the run into a place on the bar, then into the skeleton's own units by taking
// off the track's and the medal's offsets and dividing by the draw scale. With a body 400 wide, an
// award halfway to FINISH_POSITION lies 200 right of the bar's left edge; with that edge and both
// offsets at 0 and a scale of 0.5, the result is 400.
double HudMedals::markerX(const std::string& kind) {
    const HudConfig& hud = config.game.hud;
    const HudElement* back = hud.element("bar_back");
    const HudElement* body = hud.element("bar_body");
    if (!back || !body || !body->pivot || !body->size) throw std::invalid_argument("the HUD has no progress bar");
    const SkeletonObjectSettings& s = settingsOf(hud.medals, kind);
    // The bar body grows from its left edge; the run's distance is the award position less
    // the skier's own place on the screen.
    const double barLeft = body->offset.x;
    const double distance = awardPosition(kind) - config.game.skier.position.x;
    const double x = barLeft + body->size->x * distance / FINISH_POSITION;
    return (x - back->offset.x - s.offset.x) / s.spine.scale;
}

// The data's y points up and the figure's y points down, so the channel's top edge is drawn at
// -channelTop. The pin stays upright on the "marker" bone while the disc, its ribbon and the shine
// swing with "medal".
SkeletonArt HudMedals::_medal(const ArtRequest& request, const std::string& kind) {
    const SkeletonObjectSettings& s = settingsOf(config.game.hud.medals, kind);
    UiRig ui(request, s.spine.scale);
    const double line = ui.line();
    const M medal = medalKind(kind);
    const Color face = Emblems::medalColor(medal);
    const HudElement* body = config.game.hud.element("bar_body");
    const HudElement* back = config.game.hud.element("bar_back");
    // The channel's top edge above the skeleton's origin, in art units (y up in the data).
    const double channelTop = (body->offset.y + body->size->y / 2 - back->offset.y - s.offset.y) / s.spine.scale;
    const double x = markerX(kind);
    const double r = 10;
    // The disc's lower edge ends 6 above the channel. The pin's flat top reaches 8 above it, so
    // the two overlap by 2, and the pin's tip dips 1 into the channel.
    const Point disc{x, -channelTop - r - 6};

    ui.group("marker", "root", {x, -channelTop});
    ui.piece("pin", "marker", Box{x - 5, -channelTop - 9, x + 5, -channelTop + 3}, [=](Painter& p) {
        p.polygon({{x - 3.5, -channelTop - 8}, {x + 3.5, -channelTop - 8}, {x, -channelTop + 1}});
        K::lit(p, face.shade(-0.2), line);
    });
    ui.piece("medal", "marker", Box{disc.x - r - 5, disc.y - r - 12, disc.x + r + 5, disc.y + r + 4}, [=](Painter& p) {
        // Each strip slants inwards from its own side, so the two cross. They end 4 above the
        // disc's centre, where the disc painted next hides their ends.
        for (int side : {-1, 1}) {
            p.polygon({{disc.x + side * 7, disc.y - r - 10},
                       {disc.x + side * 1.5, disc.y - r - 10},
                       {disc.x - side * 2, disc.y - r * 0.4},
                       {disc.x + side * 3.5, disc.y - r * 0.4}});
            K::lit(p, side < 0 ? Color::hex("#1D6FB8") : Color::hex("#E63946"), line * 0.8);
        }
        p.circle(disc.x, disc.y, r);
        K::lit(p, face, line, 0.25);
        K::star(p, disc, r * 0.5, r * 0.22);
        p.fill(face.shade(0.35));
    });
    ui.piece(
        "shine", "medal", Box{disc.x - r, disc.y - r, disc.x + r, disc.y + r},
        [=](Painter& p) { p.glow(disc.x - r * 0.3, disc.y - r * 0.3, r * 0.9, white(0.9)); }, white(0), true);

    // Swings gently on its ribbon; a glint now and then.
    const double T = 2.4;
    const std::string name = s.spine.animations.count("idle") ? s.spine.animations.at("idle") : "animation";
    // A full sine turn is zero at both ends, so the swing repeats without a jump; it peaks at 7 a
    // quarter of the way through.
    ui.rig().loopPoses(name, T, 8, [](double phase) {
        return CharacterRig::Pose{{"medal", {.turn = 7 * std::sin(2 * PI * phase)}}};
    });
    // The glint peaks at 0.65 × 2.4 = 1.56 and is transparent at both ends of the loop, which
    // hides the seam.
    ui.animation(name).color(
        "shine", {{0, white(0)}, {T * 0.55, white(0)}, {T * 0.65, white(1)}, {T * 0.8, white(0)}, {T, white(0)}});
    return ui.finish();
}

// Paints the whole photo as one picture on the "photo" bone, with the medal as a child so that it
// tilts and flies off with the print. The flash sits on the root instead and stays put.
SkeletonArt HudMedals::_shot(const ArtRequest& request, const std::string& kind) {
    const SkeletonObjectSettings& s = settingsOf(config.game.hud.medal_shots, kind);
    UiRig ui(request, s.spine.scale);
    const double line = ui.line();
    const M medal = medalKind(kind);
    // Indexes heights, centres, tops and words alike, so those arrays must all keep the order
    // gold, silver, bronze.
    const int step = medal == M::GOLD ? 0 : medal == M::SILVER ? 1 : 2;
    const double W0 = 190, H0 = 150;  // half the photo's size
    const Box frame{-W0, -H0, W0, H0};
    const Box picture{-W0 + 14, -H0 + 14, W0 - 14, H0 - 48};

    // The camera's flash over the whole screen.
    ui.stretched(
        "flash", "root", Box{-700, -500, 700, 500}, 4,
        [](Painter& p) {
            p.rect(0, 0, 1, 1);
            p.fill(white(1));
        },
        white(0));
    ui.piece("photo", "root", frame.grown(line * 2), [=](Painter& p) {
        // The white print with its wide bottom edge, a soft shadow behind.
        p.roundedRect(frame.x0 + 6, frame.y0 + 8, frame.width(), frame.height(), 6);
        p.fill(Color{0, 0, 0, 0.25});
        p.roundedRect(frame.x0, frame.y0, frame.width(), frame.height(), 6);
        K::lit(p, Color::hex("#FDFDFB"), line, 0.04);
        p.save();
        // cairo_clip uses up the current path, so the rectangle is laid again for the sky. The
        // clip cuts off the hills, which reach past the picture's sides.
        p.rect(picture.x0, picture.y0, picture.width(), picture.height());
        cairo_clip(p.cr());
        p.rect(picture.x0, picture.y0, picture.width(), picture.height());
        p.fillLinear({0, picture.y0}, {0, picture.y1}, {{0, Palette::SO_SKY}, {1, Palette::SO_SKY_LOW}});
        // Hills with pines far off, the snow, the crowd's flags.
        p.ellipse(picture.x0 + 60, picture.y1 - 30, 190, 70);
        p.fill(Palette::SO_SNOW_SHADE);
        p.ellipse(picture.x1 - 40, picture.y1 - 26, 210, 80);
        p.fill(Palette::SO_SNOW_SHADE.shade(0.3));
        for (int i = 0; i < 7; ++i) {
            double px = picture.x0 + 20 + i * 52, py = picture.y1 - 70 - (i % 3) * 6;
            p.polygon({{px, py - 30}, {px + 12, py}, {px - 12, py}});
            p.fill(Palette::SO_PINE.mix(Palette::SO_SKY, 0.35));
        }
        p.rect(picture.x0, picture.y1 - 40, picture.width(), 40);
        p.fill(Palette::SO_SNOW);
        Emblems::flags(p, {picture.x0 + 46, picture.y1 - 70}, 60, line * 0.8);
        Emblems::flags(p, {picture.x1 - 46, picture.y1 - 74}, 60, line * 0.8);
        // The podium: gold in the middle, silver left, bronze right.
        const double stepW = 76, baseY = picture.y1 - 10;
        const double heights[] = {78, 56, 40};
        const double centres[] = {0, -stepW, stepW};
        const Color tops[] = {Emblems::medalColor(M::GOLD), Emblems::medalColor(M::SILVER),
                              Emblems::medalColor(M::BRONZE)};
        for (int i = 0; i < 3; ++i) {
            p.rect(centres[i] - stepW / 2, baseY - heights[i], stepW, heights[i]);
            K::lit(p, Color::hex("#F1F3F5"), line);
            p.rect(centres[i] - stepW / 2, baseY - heights[i], stepW, 9);
            K::lit(p, tops[i], line * 0.8);
            UiPaint::label(p, UiPaint::font(), std::to_string(i + 1), 30, {centres[i], baseY - heights[i] / 2 + 6},
                           Palette::DEEP_BLUE, Palette::DEEP_BLUE, 0);
        }
        // Brek leaping for joy over his step.
        Emblems::brekJumping(p, {centres[step] - 6, baseY - heights[step] - 58}, 96);
        // Confetti.
        const Color confetti[] = {Color::hex("#E63946"), Color::hex("#F2C14E"), Color::hex("#2A9D8F"),
                                  Color::hex("#1D6FB8")};
        // Fixed strides wrapped by fmod scatter the pieces without random numbers, so each build
        // paints the same photo. Piece 4, for example, lands at 389.2 - 352 = 37.2 from the left.
        for (int i = 0; i < 26; ++i) {
            double cx = picture.x0 + std::fmod(i * 97.3, picture.width());
            double cy = picture.y0 + std::fmod(i * 53.9, picture.height() * 0.55);
            p.save();
            p.translate(cx, cy);
            p.rotate(i * 37);
            p.rect(-4, -2, 8, 4);
            p.fill(confetti[i % 4]);
            p.restore();
        }
        // Lifts the clip before the border is stroked; otherwise the outer half of its line would
        // be cut away.
        p.restore();
        p.rect(picture.x0, picture.y0, picture.width(), picture.height());
        p.stroke(Color::hex("#CED4DA"), line * 0.6);
        static const char* words[] = {"GOLD!", "SILVER!", "BRONZE!"};
        UiPaint::label(p, UiPaint::font(), words[step], 36, {0, H0 - 24}, Palette::DEEP_BLUE, Palette::DEEP_BLUE, 0);
    });
    const Point corner{W0 - 30, -H0 + 26};
    ui.piece("medal", "photo", Box{corner.x - 44, corner.y - 50, corner.x + 44, corner.y + 50},
             [=](Painter& p) { Emblems::medal(p, corner, 92, line, medal); });
    ui.piece(
        "shine", "medal", Box{corner.x - 40, corner.y - 26, corner.x + 40, corner.y + 54},
        [=](Painter& p) {
            K::star(p, {corner.x + 14, corner.y + 6}, 20, 5);
            p.fill(Color::hex("#FFF3B0"));
            p.glow(corner.x + 14, corner.y + 6, 24, white(0.8));
        },
        white(0), true);

    const double D = s.duration.value_or(2.67);
    const std::string name = s.spine.animations.count("idle") ? s.spine.animations.at("idle") : "animation";
    // Every key after the first and before the last restates the turn of -4, because a field left
    // out falls back to its default. The medal stays at scale 0 until 0.35, then pops to 1.25 and
    // settles at 0.72. The exit starts at D - 0.5, so a configured duration must be longer than
    // 1.22 to keep the keys in order.
    ui.rig().keyPoses(
        name,
        {{0, {{"photo", {.turn = -14, .scaleX = 1.5, .scaleY = 1.5}}, {"medal", {.scaleX = 0, .scaleY = 0}}}, EASE_OUT},
         {0.35, {{"photo", {.turn = -4}}, {"medal", {.scaleX = 0, .scaleY = 0}}}, EASE_OUT},
         {0.55, {{"photo", {.turn = -4}}, {"medal", {.turn = 10, .scaleX = 1.25, .scaleY = 1.25}}}, EASE_IN_OUT},
         {0.72, {{"photo", {.turn = -4}}, {"medal", {}}}},
         {D - 0.5, {{"photo", {.turn = -4}}, {"medal", {}}}, EASE_IN},
         {D - 0.05, {{"photo", {.turn = 8, .shift = Point{380, 300}, .scaleX = 0.2, .scaleY = 0.2}}, {"medal", {}}}}});
    // A slot's colour does not pass to slots on child bones, so the medal needs its own fade
    // beside the photo's. Both vanish during the last part of the flight, from D - 0.25 to D -
    // 0.05.
    ui.animation(name)
        .color("flash", {{0, white(0)}, {0.04, white(0.95)}, {0.4, white(0)}})
        .color("photo", {{0, white(0)}, {0.1, white(1)}, {D - 0.25, white(1)}, {D - 0.05, white(0)}})
        .color("medal", {{0, white(1)}, {D - 0.25, white(1)}, {D - 0.05, white(0)}})
        .color("shine", {{0, white(0)}, {0.6, white(0)}, {0.75, white(1)}, {1.1, white(0)}, {D, white(0)}});
    return ui.finish();
}

// The init-capture gives each builder its own copy of the kind. A name medalKind doesn't know
// throws when its builder runs, not here.
void HudMedals::registerArt(ArtCatalog& catalog) {
    for (const auto& [kind, medal] : config.game.hud.medals)
        catalog.addSkeleton(medal.spine.file, [kind = kind](const ArtRequest& r) { return _medal(r, kind); });
    for (const auto& [kind, shot] : config.game.hud.medal_shots)
        catalog.addSkeleton(shot.spine.file, [kind = kind](const ArtRequest& r) { return _shot(r, kind); });
}

}  // namespace bundlegen
