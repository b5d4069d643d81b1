#include "tools/bundlegen/loading/TitlePicture.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "config/Config.h"
#include "tools/bundlegen/SourceFiles.h"
#include "tools/bundlegen/kit/Canvas.h"
#include "tools/bundlegen/kit/FontFace.h"
#include "tools/bundlegen/kit/Noise.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/kit/Scenery.h"
#include "tools/bundlegen/loading/BrekFigure.h"

namespace bundlegen {

namespace {

constexpr double W = TitlePicture::WIDTH;
constexpr double H = TitlePicture::HEIGHT;
const Point SUN{2230, 330};

// The ground line of the snow field, shared by the hills, the pines and the skier's spray.
double groundY(double x) { return 1640 + 70 * std::sin(x / W * std::numbers::pi * 2 + 0.6) - 0.03 * x; }

}  // namespace

void TitlePicture::_sky(Painter& p, const Mood& mood) {
    p.rect(0, 0, W, H);
    if (mood.isNight())
        p.fillLinear({0, 0}, {0, 1500},
                     {{0, Color::hex("#07122E")}, {0.7, Color::hex("#1A3163")}, {1, Color::hex("#2B4A80")}});
    else
        p.fillLinear({0, 0}, {0, 1500},
                     {{0, Color::hex("#8ECCF0")}, {0.55, Palette::FI_SKY_TOP}, {1, Palette::FI_SKY_LOW}});

    if (mood.isNight()) {
        Rng rng(41);
        for (int i = 0; i < 160; ++i) {
            double x = rng.uniform(0, W);
            double y = rng.uniform(0, 1250);
            double r = rng.uniform(2.5, 6.5);
            double a = rng.uniform(0.35, 0.95);
            p.circle(x, y, r);
            p.fill(Color{0.95, 0.97, 1.0, a});
            if (r > 6.0) p.glow(x, y, r * 5, Color{0.8, 0.9, 1.0, 0.25});
        }
        // A crescent moon where the day picture has its sun.
        p.glow(SUN.x, SUN.y, 420, Color::hex("#9FB8E8").withAlpha(0.35));
        // Within the moon's disc, everything but a second disc: a crescent.
        p.save();
        p.circle(SUN.x, SUN.y, 120);
        cairo_clip(p.cr());
        p.rect(SUN.x - 130, SUN.y - 130, 260, 260);
        p.circle(SUN.x + 55, SUN.y - 30, 108);
        cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        p.fill(Color::hex("#F3F1DE"));
        p.restore();
    } else {
        p.glow(SUN.x, SUN.y, 700, Color::hex("#FFF6D0").withAlpha(0.85));
        p.circle(SUN.x, SUN.y, 125);
        p.fill(Color::hex("#FFFBEA"));
    }
}

void TitlePicture::_mountains(Painter& p, const Mood& mood) {
    // Two far ranges, pale and close to the sky colour, their tops from periodic noise.
    struct Range {
        uint64_t seed;
        double base, height;
        Color colour;
    };
    const Range ranges[] = {{7, 1330, 430, Palette::MT_RANGE_FAR},
                            {8, 1420, 330, Palette::MT_RANGE_MID.mix(Palette::FI_SKY_LOW, 0.35)}};
    for (const Range& range : ranges) {
        Noise noise(range.seed, W, 7);
        std::vector<Point> ridge;
        for (double x = -20; x <= W + 20; x += 45) {
            double n = noise.fractal(x, 3);
            // Folding the noise gives sharp peaks instead of rounded humps.
            double peak = 1 - std::abs(n) * 1.6;
            ridge.push_back({x, range.base - range.height * (0.35 + 0.65 * std::max(0.0, peak))});
        }
        std::vector<Point> shape = ridge;
        shape.push_back({W + 20, H});
        shape.push_back({-20, H});
        p.polygon(shape);
        p.fill(mood(range.colour));
        // Snow caps: the top of the range, clipped to its own outline.
        p.save();
        p.polygon(shape);
        cairo_clip(p.cr());
        std::vector<Point> cap;
        for (const Point& q : ridge) cap.push_back({q.x, q.y + 60 + 25 * noise.at(q.x * 3.0)});
        for (auto it = ridge.rbegin(); it != ridge.rend(); ++it) cap.push_back({it->x, it->y - 10});
        p.polygon(cap);
        p.fill(mood(Palette::MT_SNOW).withAlpha(0.9));
        p.restore();
    }
}

void TitlePicture::_hills(Painter& p, const Mood& mood) {
    // A band of far trees, then the snow field.
    Noise trees(11, W, 40);
    std::vector<Point> treeLine{{-10, H}};
    for (double x = -10; x <= W + 10; x += 18) treeLine.push_back({x, 1500 - 50 - 40 * std::abs(trees.at(x))});
    treeLine.push_back({W + 10, H});
    p.polygon(treeLine);
    p.fill(mood(Palette::FI_FAR_TREES.mix(Palette::FI_SKY_LOW, 0.25)));

    std::vector<Point> backHill;
    for (double x = -40; x <= W + 40; x += 90) backHill.push_back({x, 1500 + 40 * std::sin(x / 420.0)});
    backHill.push_back({W + 40, H});
    backHill.push_back({-40, H});
    p.polygon(backHill);
    p.fillLinear({0, 1450}, {0, 1700}, {{0, mood(Palette::SNOW)}, {1, mood(Palette::SNOW_SHADE)}});

    std::vector<Point> field;
    for (double x = -40; x <= W + 40; x += 60) field.push_back({x, groundY(x)});
    std::vector<Point> fieldShape = field;
    fieldShape.push_back({W + 40, H + 10});
    fieldShape.push_back({-40, H + 10});
    p.smooth(fieldShape, true);
    p.fillLinear({0, 1560}, {0, H},
                 {{0, mood(Palette::SNOW)}, {0.5, mood(Palette::SNOW_SHADE)}, {1, mood(Color::hex("#C6DAE8"))}});
    // Soft blue shade lines where the snow dips.
    for (int i = 0; i < 3; ++i) {
        double y0 = 1780 + i * 85;
        cairo_move_to(p.cr(), 150 + i * 420, y0);
        cairo_curve_to(p.cr(), 600 + i * 300, y0 - 40, 1100 + i * 250, y0 + 30, 1500 + i * 300, y0 - 10);
        p.stroke(mood(Color::hex("#C2D8E8")).withAlpha(0.7), 14);
    }
}

void TitlePicture::_pine(Painter& p, const Mood& mood, double x, double baseY, double height, double depth) {
    // depth 0 is near, 1 far: far trees lean towards the sky colour.
    Scenery::spruce(
        p, x, baseY, height,
        {mood(Palette::FI_PINE.mix(Palette::FI_FAR_TREES, depth * 0.6)),
         mood(Palette::SNOW.mix(Palette::SNOW_SHADE, depth * 0.5)), mood(Palette::FI_SAUNA_WOOD.shade(-0.3))});
}

void TitlePicture::_title(Painter& p, const Mood& mood, const FontFace& font) {
    const char* word = "SKI";
    const double size = 1000;
    const double baseline = 880;
    const double cx = W / 2 - 330;

    if (!mood.isNight()) p.glow(cx, baseline - 330, 1000, Color::hex("#FFF3B0").withAlpha(0.55));

    // Drop shadow, then a dark outline, the red body and white stripes, then snow on top.
    p.save();
    p.translate(22, 28);
    p.text(font, word, size, cx, baseline);
    p.fill(mood(Palette::DEEP_BLUE).withAlpha(0.45));
    p.restore();

    p.text(font, word, size, cx, baseline);
    double x1, y1, x2, y2;
    cairo_path_extents(p.cr(), &x1, &y1, &x2, &y2);
    Color body = mood(Palette::BREK_SUIT);
    p.strokePreserve(mood(Palette::DEEP_BLUE), 46);
    p.fillLinearPreserve({0, y1}, {0, y2}, {{0, body.shade(0.18)}, {0.55, body}, {1, body.shade(-0.25)}});

    p.save();
    cairo_clip(p.cr());
    double h = y2 - y1;
    for (double t : {0.62, 0.72}) {
        p.rect(x1 - 10, y1 + h * t, x2 - x1 + 20, h * 0.04);
        p.fill(mood(Palette::BREK_STRIPE));
    }
    // The snow cap: a wavy white band over the tops of the letters.
    Noise wave(5, x2 - x1, 9);
    std::vector<Point> cap{{x1 - 20, y1 - 30}, {x2 + 20, y1 - 30}};
    for (double x = x2 + 20; x >= x1 - 20; x -= 25) cap.push_back({x, y1 + h * 0.13 + 28 * wave.at(x - x1)});
    p.polygon(cap);
    p.fillLinear({0, y1}, {0, y1 + h * 0.18}, {{0, mood(Palette::SNOW)}, {1, mood(Palette::SNOW_SHADE)}});
    // Top-left light.
    p.rect(x1, y1, x2 - x1, h);
    p.fillLinear({x1, y1}, {x2, y2}, {{0, Color{1, 1, 1, 0.18}}, {0.5, Color{1, 1, 1, 0}}});
    p.restore();

    if (!mood.isNight()) {
        Rng rng(77);
        for (int i = 0; i < 14; ++i) {
            double x = rng.uniform(x1, x2);
            double y = y1 + rng.uniform(0, h * 0.2);
            double r = rng.uniform(9, 18);
            p.glow(x, y, r * 4, Color{1, 1, 1, 0.7});
            p.circle(x, y, r * 0.5);
            p.fill(Color{1, 1, 1, 0.95});
        }
    }
}

void TitlePicture::_skier(Painter& p, const Mood& mood) {
    // Snow spray along the arc of the jump, from the kicker on the left to his skis.
    Rng rng(23);
    for (int i = 0; i < 70; ++i) {
        double t = rng.next();
        double x = 1050 + t * 760 + rng.uniform(-40, 40);
        double y = 1480 - std::sin(t * 1.9) * 300 + rng.uniform(-40, 40) + t * 40;
        double r = rng.uniform(6, 20) * (0.4 + t);
        p.circle(x, y, r);
        p.fill(mood(Palette::SNOW).withAlpha(0.35 + 0.5 * t));
    }
    p.save();
    p.translate(1960, 1130);
    p.rotate(-14);
    double scale = 640 / BrekFigure::HEIGHT;
    p.scale(scale, scale);
    BrekFigure::drawJump(p, mood);
    p.restore();
}

void TitlePicture::_draw(Painter& p, const Mood& mood, const FontFace& font) {
    _sky(p, mood);
    _mountains(p, mood);
    _hills(p, mood);
    // A grove under the jump: far trees first, the nearest last.
    struct Tree {
        double x, height, depth;
    };
    const Tree grove[] = {{1530, 420, 0.6}, {2300, 380, 0.6},  {1740, 560, 0.3},  {2110, 520, 0.3},
                          {1910, 690, 0.0}, {1610, 460, 0.05}, {2280, 480, 0.05}, {330, 520, 0.2},
                          {160, 700, 0.0},  {2600, 600, 0.0},  {1130, 430, 0.35}};
    for (const Tree& t : grove) _pine(p, mood, t.x, groundY(t.x) + 20, t.height, t.depth);
    _title(p, mood, font);
    _skier(p, mood);
}

std::unique_ptr<Canvas> TitlePicture::_picture(const ArtRequest& request, const Mood& mood) {
    std::unique_ptr<Canvas> canvas = request.canvas({WIDTH, HEIGHT});
    Painter p(canvas->cr());
    p.scale(canvas->width() / WIDTH, canvas->height() / HEIGHT);
    // One face per picture: cairo's font objects are not shared between the drawing threads.
    FontFace font(SourceFiles::FONT);
    _draw(p, mood, font);
    return canvas;
}

void TitlePicture::registerArt(ArtCatalog& catalog) {
    catalog.add(config.game.loading.image0, [](const ArtRequest& r) { return _picture(r, Mood::night()); });
    catalog.add(config.game.loading.image1, [](const ArtRequest& r) { return _picture(r, Mood::day()); });
}

}  // namespace bundlegen
