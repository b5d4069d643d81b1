#include "tools/bundlegen/mountains/MountainsObjects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "config/Config.h"
#include "tools/bundlegen/kit/Noise.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

namespace {

using RangeLook = MountainsObjects::RangeLook;

const Color HAZE = Color::hex("#D6E8F4");
const Color SHADOW = Color::hex("#3D5A80");

// Each image of a family gets its own fixed seed from its number and the family's.
uint64_t seedOf(const ArtRequest& r, uint64_t family) { return family * 1000 + static_cast<uint64_t>(r.variant()); }

double smoothstep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A block of broken mountain rock standing on `baseY`: an angular outline whose left
// facets catch the light and whose right ones are in shadow, with snow on its top ledges.
void rock(Painter& p, double cx, double baseY, double rx, double ry, const Color& stone, const Color& snow,
          uint64_t seed) {
    Rng rng(seed);
    std::vector<Point> outline{{cx - rx, baseY}};
    const int corners = 6;
    for (int i = 1; i < corners; ++i) {
        double a = 3.14159265 * i / corners;
        double r = rng.uniform(0.8, 1.1);
        outline.push_back({cx - std::cos(a) * rx * r, baseY - std::sin(a) * ry * r * rng.uniform(0.85, 1.1)});
    }
    outline.push_back({cx + rx, baseY});
    p.polygon(outline);
    p.fill(stone);
    p.save();
    p.polygon(outline);
    cairo_clip(p.cr());
    // The lit facet: from the highest corner down to the left foot.
    size_t topCorner = 1;
    for (size_t i = 1; i < outline.size(); ++i)
        if (outline[i].y < outline[topCorner].y) topCorner = i;
    const Point apex = outline[topCorner];
    std::vector<Point> lit(outline.begin(), outline.begin() + static_cast<long>(topCorner) + 1);
    lit.push_back({apex.x - rx * 0.1, baseY});
    p.polygon(lit);
    p.fill(stone.shade(0.16));
    p.polygon({apex, {apex.x + rx * 0.25, baseY}, {cx + rx * 1.2, baseY}, {cx + rx * 1.2, apex.y}});
    p.fill(stone.shade(-0.28));
    // Snow on the upper ledges, thin and lumpy.
    std::vector<Point> cap;
    for (const Point& q : outline) cap.push_back({q.x, q.y - ry * 0.1});
    for (auto it = outline.rbegin(); it != outline.rend(); ++it)
        cap.push_back({it->x, std::min(baseY, it->y + ry * rng.uniform(0.14, 0.3))});
    // Snow stays on the upper ledges only; the steep sides below are bare.
    p.rect(cx - rx * 1.5, baseY - ry * 1.5, rx * 3, ry * 1.05);
    cairo_clip(p.cr());
    p.polygon(cap);
    p.fillLinear({0, baseY - ry}, {0, baseY}, {{0, snow}, {1, snow.shade(-0.1)}});
    p.restore();
}

}  // namespace

double MountainsObjects::sceneTop(const std::string& imagePath, double height) {
    for (const auto& [name, kind] : config.game.objects) {
        bool shows = std::any_of(kind.images.begin(), kind.images.end(),
                                 [&](const auto& image) { return image.second == imagePath; });
        if (!shows || !kind.offset_class) continue;
        for (const LayerDescription& layer : config.game.parallaxes) {
            if (!layer.object_distribution) continue;
            for (const SpawnRow& row : *layer.object_distribution) {
                auto offsets = layer.object_offsets.find(*kind.offset_class);
                if (offsets != layer.object_offsets.end() &&
                    std::find(row.objects.begin(), row.objects.end(), name) != row.objects.end())
                    return offsets->second.hi + kind.offset.y + height / 2;
            }
        }
    }
    throw std::invalid_argument("no layer places " + imagePath);
}

std::unique_ptr<Canvas> MountainsObjects::_range(const ArtRequest& request, const RangeLook& look, uint64_t family) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const double top = sceneTop(request.entry.path, h);
    auto y = [&](double sceneY) { return top - sceneY; };
    Rng rng(seedOf(request, family));

    // Many steep peaks side by side; the ridge is the highest of them at every x.
    struct Peak {
        double x, summit, left, right;  // slopes: scene units down per unit across
    };
    std::vector<Peak> peaks;
    const int count = std::max(3, static_cast<int>(std::lround(w / 480.0)));
    for (int i = 0; i < count; ++i) {
        double x = w * (0.1 + 0.8 * (i + 0.5) / count) + rng.uniform(-0.35, 0.35) * 0.8 * w / count;
        double t = rng.next();
        // Mostly middling peaks with the odd giant among them.
        double summit = look.peakLow + (look.peakHigh - look.peakLow) * (i % 3 == 1 ? 0.6 + 0.4 * t : 0.75 * t);
        peaks.push_back({x, summit, rng.uniform(0.6, 1.05), rng.uniform(0.55, 1.0)});
    }
    auto raw = [&](double x) {
        double best = look.footY;
        for (const Peak& pk : peaks) {
            double d = x - pk.x;
            best = std::max(best, pk.summit - std::abs(d) * (d < 0 ? pk.left : pk.right));
        }
        return best;
    };
    Noise jag(seedOf(request, family) + 500, w, std::max(8, static_cast<int>(w / 40)));
    // The ends come down to the foot along a mountain's flank, so that neighbouring
    // pictures meet in a valley at the same height.
    const double flank = 0.8;
    auto ridge = [&](double x) {
        double r = raw(x);
        r += (r - look.footY) * 0.16 * (0.5 - std::abs(jag.fractal(x, 3))) + 8 * jag.at(x * 4.0);
        return std::max(look.footY, std::min(r, look.footY + flank * std::min(x, w - x)));
    };
    std::vector<Point> outline;
    for (double x = 0; x < w; x += 6) outline.push_back({x, y(ridge(x))});
    outline.push_back({w, y(ridge(w))});
    std::vector<Point> silhouette = outline;
    silhouette.push_back({w, h + 1});
    silhouette.push_back({0, h + 1});

    const Color body = look.rock.mix(HAZE, look.haze);
    p.polygon(silhouette);
    p.fillLinear({0, y(look.peakHigh)}, {0, y(look.footY)}, {{0, body.shade(0.1)}, {1, body.shade(-0.04)}});
    p.save();
    p.polygon(silhouette);
    cairo_clip(p.cr());

    // Snow caps down to a zigzag line: snow runs further down the gullies.
    Noise line(seedOf(request, family) + 600, w, std::max(4, static_cast<int>(w / 260)));
    std::vector<Point> cap;
    for (const Point& q : outline) cap.push_back({q.x, q.y - 6});
    Rng teeth(seedOf(request, family) + 700);
    for (double x = w + 80; x > -80;) {
        double half = teeth.uniform(14, 40);
        cap.push_back({x, y(look.snowY + 50 * line.fractal(x, 2))});
        x -= half;
        cap.push_back({x, y(look.snowY + 50 * line.fractal(x, 2) - teeth.uniform(30, 150))});
        x -= half * teeth.uniform(0.6, 1.4);
    }
    p.polygon(cap);
    p.fill(Palette::MT_SNOW.mix(HAZE, look.haze * 0.6));

    // The faces turned from the light: right of a crease running down from each summit to
    // the foot, as far as the valley before the next peak.
    for (size_t i = 0; i < peaks.size(); ++i) {
        const Peak& pk = peaks[i];
        if (raw(pk.x) > pk.summit + 1) continue;  // buried under a bigger neighbour
        double valley = w + 10;
        for (size_t k = i + 1; k < peaks.size(); ++k) {
            const Peak& q = peaks[k];
            if (raw(q.x) > q.summit + 1) continue;
            valley = (pk.summit - q.summit + pk.x * pk.right + q.x * q.left) / (pk.right + q.left);
            break;
        }
        const double lean = rng.uniform(0.1, 0.35);
        const double summitY = ridge(pk.x);
        std::vector<Point> face;
        for (int k = 0; k <= 10; ++k) {
            double sceneY = summitY - (summitY - look.footY) * k / 10.0;
            double x = pk.x + (summitY - sceneY) * lean + (k ? 14 * jag.at(sceneY * 2.0 + pk.x) : 0);
            face.push_back({x, y(sceneY)});
        }
        double right = std::max(valley, face.back().x);
        face.push_back({right, y(look.footY)});
        face.push_back({right, -2});
        face.push_back({pk.x, -2});
        p.polygon(face);
        p.fill(SHADOW.withAlpha(look.shadow));
    }
    // Mist gathers in the valleys, lifting the feet of the range towards the sky colour.
    p.rect(0, 0, w, h);
    p.fillLinear({0, y(look.footY + 170)}, {0, y(look.footY)},
                 {{0, HAZE.withAlpha(0)}, {1, HAZE.withAlpha(0.5 + 0.3 * look.haze)}});
    p.restore();
    return canvas;
}

std::unique_ptr<Canvas> MountainsObjects::_stone(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    const uint64_t seed = seedOf(request, 9);
    // A flat boulder with a smaller one leaning on it, half sunk in the snow beside the track.
    const Color stone = Color::hex("#596A7E");
    const Color snow = Palette::MT_SNOW.shade(-0.04);
    rock(p, w * 0.6, h * 0.96, w * 0.3, h * 0.82, stone, snow, seed);
    rock(p, w * 0.27, h * 0.98, w * 0.2, h * 0.52, stone.shade(0.06), snow, seed + 1);
    std::vector<Point> drift{{0, h}};
    for (double x = 0; x <= w; x += w / 14) drift.push_back({x, h * (0.9 - 0.06 * std::sin(x / w * 9.4))});
    drift.push_back({w, h});
    p.smooth(drift, true);
    p.fillLinear({0, h * 0.8}, {0, h}, {{0, Palette::MT_SNOW}, {1, Color::hex("#CFDEEA")}});
    return canvas;
}

std::unique_ptr<Canvas> MountainsObjects::_frontPiece(const ArtRequest& request) {
    auto canvas = request.canvas();
    Painter p(canvas->cr());
    const double w = canvas->width(), h = canvas->height();
    Rng rng(seedOf(request, 12));
    // Right in front of the camera: dark rocks in a drift, the snow blown off them in veils.
    const Color stone = Color::hex("#2E3B4D");
    const Color snow = Color::hex("#A9BBCE");
    const int variant = request.variant();
    if (variant % 2 == 1) {
        rock(p, w * 0.4, h * 0.97, w * 0.3, h * 0.85, stone, snow, rng.nextRaw());
        rock(p, w * 0.7, h * 0.98, w * 0.2, h * 0.5, stone.shade(0.05), snow, rng.nextRaw());
    } else {
        // A spire of broken rock with a lower block beside it.
        rock(p, w * 0.42, h * 0.97, w * 0.17, h * 0.92, stone, snow, rng.nextRaw());
        rock(p, w * 0.64, h * 0.98, w * 0.16, h * 0.4, stone.shade(0.05), snow, rng.nextRaw());
    }
    // The drift round their feet, with spindrift lifting off its crest.
    Noise crest(seedOf(request, 13), w, 5);
    std::vector<Point> drift{{0, h}};
    for (double x = 0; x <= w; x += w / 20) {
        double edge = smoothstep(std::min(x, w - x) / (0.3 * w));
        drift.push_back({x, h - h * edge * (0.32 + 0.1 * crest.at(x))});
    }
    drift.push_back({w, h});
    p.smooth(drift, true);
    p.fillLinear({0, h * 0.6}, {0, h}, {{0, snow}, {1, snow.shade(-0.2)}});
    for (int i = 0; i < 3; ++i) {
        double cx = w * rng.uniform(0.3, 0.7), cy = h * rng.uniform(0.55, 0.7), rx = w * rng.uniform(0.18, 0.3);
        p.ellipse(cx, cy, rx, h * 0.04);
        p.fillRadial({cx, cy}, 0, rx, {{0, Color{1, 1, 1, 0.3}}, {1, Color{1, 1, 1, 0}}});
    }
    return canvas;
}

void MountainsObjects::registerArt(ArtCatalog& catalog) {
    // Far to near: paler, hazier and softer in shadow the farther back the range stands.
    const RangeLook far{Palette::MT_RANGE_FAR, 0.25, 0.12, 1040, 1370, 1230, 1480};
    const RangeLook mid{Palette::MT_RANGE_MID, 0.12, 0.2, 940, 1290, 1110, 1400};
    const RangeLook near{Palette::MT_RANGE_NEAR, 0, 0.28, 850, 1170, 1000, 1300};
    catalog.addFamily("mountains_01_mountains_", [far](const ArtRequest& r) { return _range(r, far, 1); });
    catalog.addFamily("mountains_02_mountains_", [mid](const ArtRequest& r) { return _range(r, mid, 2); });
    catalog.addFamily("mountains_03_mountains_", [near](const ArtRequest& r) { return _range(r, near, 3); });
    catalog.add("mountains_09_stone_01.png", _stone);
    catalog.addFamily("mountains_12_front_stuff_", _frontPiece);
}

}  // namespace bundlegen
