/*
 * Turns a set of images into one texture page and a JSON description of where each image lies on
 * it. add() crops an image to its visible pixels and stores a copy; pack() tries page widths, item
 * orders and placement rules through MaxRects and keeps the best Layout; write() calls pack()
 * itself, draws the page with cairo and hands both results to the Bundle. Images therefore have to
 * be added before pack() or write(), which leave the stored images unchanged and can be called
 * repeatedly. Page positions are pixels with y running downwards.
 */
#include "tools/bundlegen/writers/AtlasPacker.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "tools/bundlegen/kit/Canvas.h"
#include "tools/bundlegen/writers/ImageCodec.h"

namespace bundlegen {

namespace {

// The right and bottom edges, x + w and y + h, lie one past the last pixel, so rectangles that
// only share an edge do not overlap.
struct Rect {
    int x, y, w, h;
};

// Edges may coincide, so two equal rectangles contain each other; _split() relies on that and
// settles it by index.
bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// How a free rectangle is chosen for the next item.
enum class Rule { SHORT_SIDE, AREA, BOTTOM_LEFT };

// MaxRects: keeps every maximal free rectangle and places each item by the rule, which
// scores the leftover (shorter side, area) or the position (lowest, then leftmost).
class MaxRects {
public:
    MaxRects(int width, int height, Rule rule) : _rule(rule) { _free.push_back({0, 0, width, height}); }

    // Returns false when nothing fits. Ties keep the unrotated, first-found place.
    bool insert(int w, int h, bool mayRotate, Rect& placed, bool& rotated) {
        // Lower scores win and the second only breaks ties of the first. The names fit SHORT_SIDE;
        // the other rules put their own measures into the same pair.
        long bestShort = LONG_MAX, bestLong = LONG_MAX;
        bool found = false;
        for (const Rect& f : _free) {
            for (int turn = 0; turn < (mayRotate ? 2 : 1); ++turn) {
                int rw = turn ? h : w, rh = turn ? w : h;
                if (rw > f.w || rh > f.h) continue;
                // A 30 by 20 item in a 100 by 50 space leaves 70 and 30. SHORT_SIDE then scores
                // (30, 70), and AREA scores 5000 - 600 = 4400 with 30 as the tie-break.
                long leftW = f.w - rw, leftH = f.h - rh;
                long s = std::min(leftW, leftH), l = std::max(leftW, leftH);
                if (_rule == Rule::AREA) {
                    s = static_cast<long>(f.w) * f.h - static_cast<long>(rw) * rh;
                    l = std::min(leftW, leftH);
                } else if (_rule == Rule::BOTTOM_LEFT) {
                    // This is the item's bottom edge on the page. Keeping it small leaves the
                    // lower part of the page empty, which pack() can then cut off.
                    s = f.y + rh;
                    l = f.x;
                }
                if (s < bestShort || (s == bestShort && l < bestLong)) {
                    bestShort = s;
                    bestLong = l;
                    placed = {f.x, f.y, rw, rh};
                    rotated = turn == 1;
                    found = true;
                }
            }
        }
        // The free list changes only after a success, so a failed insert leaves the page as it
        // was.
        if (found) _split(placed);
        return found;
    }

private:
    void _split(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : _free) {
            // A free rectangle that the new item does not touch is kept whole; the others are
            // replaced by what remains of them.
            if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h || used.y + used.h <= f.y) {
                next.push_back(f);
                continue;
            }
            // Up to four strips remain, each as long as the old rectangle allows, so they may
            // overlap. A 30 by 20 item in the corner of a 100 by 100 space leaves {30, 0, 70, 100}
            // and {0, 20, 100, 80}. Overlap does no harm, since a later item cuts every free
            // rectangle it touches.
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop rectangles that lie inside another (the first of two equal ones stays).
        _free.clear();
        // Without this pass the list would fill up with redundant rectangles, and each insert and
        // split walks the whole list.
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < next.size() && !inside; ++j)
                if (i != j && contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i)) inside = true;
            if (!inside) _free.push_back(next[i]);
        }
    }

    Rule _rule;
    std::vector<Rect> _free;
};

// The longest run of the image's rows that are opaque across its whole width, as a rectangle
// of the page that takes in the extruded border (a rotated frame's rows are page columns):
// a renderer may draw what samples only these texels without blending, and skip what lies
// under it. Ties keep the topmost run.
template <class Pixel>
std::optional<Rect> opaqueBand(const AtlasPacker::Frame& f, int extrude, Pixel at) {
    // The border is included because its texels are copies of the frame's edge, so the band may
    // reach into it. The page must already hold the frame and its border when this runs.
    const Rect stored{f.x - extrude, f.y - extrude, f.storedW() + 2 * extrude, f.storedH() + 2 * extrude};
    // Lines run across the image's width: page rows, or page columns when rotated.
    const int lines = f.rotated ? stored.w : stored.h, length = f.rotated ? stored.h : stored.w;
    // Alpha is the top byte of an ARGB32 pixel; 0xFF is fully opaque.
    auto opaque = [&](int line, int i) {
        uint32_t px = f.rotated ? at(stored.x + line, stored.y + i) : at(stored.x + i, stored.y + line);
        return (px >> 24) == 0xFF;
    };
    int bestStart = 0, bestCount = 0;
    for (int line = 0, run = 0; line < lines; ++line) {
        bool whole = true;
        for (int i = 0; i < length && whole; ++i) whole = opaque(line, i);
        run = whole ? run + 1 : 0;
        if (run > bestCount) {
            bestCount = run;
            bestStart = line - run + 1;
        }
    }
    if (bestCount == 0) return std::nullopt;
    if (f.rotated) return Rect{stored.x + bestStart, stored.y, bestCount, stored.h};
    return Rect{stored.x, stored.y + bestStart, stored.w, bestCount};
}

std::string folderOf(const std::string& path) {
    // The slash stays in the result, so "spine/coins/" as a prefix does not match
    // "spine/coins_big/a.png". A path without a slash gives an empty folder, which is a prefix of
    // every path.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

AtlasPacker::AtlasPacker(std::string descriptionPath) : AtlasPacker(std::move(descriptionPath), Options{}) {}

AtlasPacker::AtlasPacker(std::string descriptionPath, Options options)
    : _description(std::move(descriptionPath)), _folder(folderOf(_description)), _options(options) {
    // The length test comes first so that size() - 5 cannot wrap around, and it asks for at least
    // one character before the extension. imagePath() depends on these last five characters being
    // the extension.
    if (_description.size() < 6 || _description.compare(_description.size() - 5, 5, ".json") != 0)
        throw std::invalid_argument("an atlas description ends in .json: " + _description);
}

std::string AtlasPacker::imagePath() const { return _description.substr(0, _description.size() - 5) + ".png"; }

void AtlasPacker::add(const std::string& imagePath, const Canvas& canvas) { add(imagePath, canvas.surface()); }

void AtlasPacker::add(const std::string& imagePath, cairo_surface_t* surface) {
    if (imagePath.compare(0, _folder.size(), _folder) != 0 || imagePath.size() == _folder.size())
        throw std::invalid_argument(imagePath + " lies outside the folder of " + _description);
    std::string name = imagePath.substr(_folder.size());
    // Names must be unique: write() finds the pixels by name, the JSON uses names as keys and
    // _sorted() needs them to break its last tie.
    for (const Image& image : _images)
        if (image.name == name) throw std::invalid_argument("image added twice to " + _description + ": " + name);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::invalid_argument("atlas images are ARGB32: " + imagePath);

    // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface);
    int sw = cairo_image_surface_get_width(surface);
    int sh = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and can exceed 4 times the width, so rows have to be stepped by it.
    auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4); };

    // The box starts inside out, so the first visible pixel sets all four sides; maxX still at -1
    // afterwards means none was found. Visible columns 2 to 5 give trimX 2 and w = 5 - 2 + 1 = 4.
    int minX = sw, minY = sh, maxX = -1, maxY = -1;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            if (pixel(x, y) >> 24) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    Image image;
    image.name = name;
    image.sourceW = sw;
    image.sourceH = sh;
    if (maxX < 0) {
        // Nothing visible: keep one transparent pixel so the frame still has a size.
        minX = minY = maxX = maxY = 0;
    }
    image.trimX = minX;
    image.trimY = minY;
    image.w = maxX - minX + 1;
    image.h = maxY - minY + 1;
    image.pixels.reserve(static_cast<size_t>(image.w) * image.h);
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) image.pixels.push_back(pixel(x, y));
    _images.push_back(std::move(image));
}

std::vector<const AtlasPacker::Image*> AtlasPacker::_sorted(int key) const {
    // The pointers lead into _images and hold only until the next add(), which may move the
    // elements.
    std::vector<const Image*> order;
    for (const Image& image : _images) order.push_back(&image);
    // Big items first place best; "big" by the longer side, the area or the width, and
    // names break ties so every order is total.
    auto measure = [key](const Image* i) -> long {
        if (key == 0) return std::max(i->w, i->h);
        if (key == 1) return static_cast<long>(i->w) * i->h;
        return i->w;
    };
    // std::sort does not keep equal elements in place, so the comparison goes down to the unique
    // name. That is what makes the result independent of the order of add() calls.
    std::sort(order.begin(), order.end(), [&](const Image* a, const Image* b) {
        long ma = measure(a), mb = measure(b);
        if (ma != mb) return ma > mb;
        long aa = static_cast<long>(a->w) * a->h, ab = static_cast<long>(b->w) * b->h;
        if (aa != ab) return aa > ab;
        return a->name < b->name;
    });
    return order;
}

bool AtlasPacker::_tryPack(int width, int height, int rule, const std::vector<const Image*>& order,
                           std::vector<Frame>& out) const {
    const int border = _options.extrude;
    // Every item is packed with its border on both sides and the padding once, to its right and
    // below. With the defaults, extrude 1 and padding 2, a 10 by 6 image takes a 14 by 10 cell.
    const int gap = 2 * border + _options.padding;
    MaxRects bins(width, height, static_cast<Rule>(rule));
    out.clear();
    for (const Image* image : order) {
        Rect placed{};
        bool rotated = false;
        // One item that does not fit ends the attempt, and out then holds only the frames placed
        // so far.
        if (!bins.insert(image->w + gap, image->h + gap, _options.allowRotation, placed, rotated)) return false;
        Frame f;
        f.name = image->name;
        // The cell begins with the border, so the frame proper starts further in; write() later
        // fills the border at smaller coordinates.
        f.x = placed.x + border;
        f.y = placed.y + border;
        f.w = image->w;
        f.h = image->h;
        f.rotated = rotated;
        // Comparing sizes is enough: if nothing was cut off, the kept rectangle is the whole
        // source.
        f.trimmed = image->w != image->sourceW || image->h != image->sourceH;
        f.trimX = image->trimX;
        f.trimY = image->trimY;
        f.sourceW = image->sourceW;
        f.sourceH = image->sourceH;
        out.push_back(f);
    }
    return true;
}

AtlasPacker::Layout AtlasPacker::pack() const {
    std::vector<const Image*> order = _sorted(0);
    const int gap = 2 * _options.extrude + _options.padding;
    long area = 0;
    // The sum of all cells, gaps included, gives pack() a lower bound for the page height at each
    // width.
    for (const Image* image : order) area += static_cast<long>(image->w + gap) * (image->h + gap);
    // The page ends where its frames end (on a multiple of 4 pixels): the game's textures need
    // not be powers of two, and the unused part would only take memory.
    auto trimmed = [&](Layout& layout, int w, int h) {
        layout.width = layout.height = 0;
        for (const Frame& f : layout.frames) {
            // The padding after the last frame is kept. The 10 by 6 image alone, placed at (1, 1),
            // ends at 1 + 10 + 1 + 2 = 14 and 1 + 6 + 1 + 2 = 10, which round up to a 16 by 12
            // page.
            layout.width = std::max(layout.width, f.x + f.storedW() + _options.extrude + _options.padding);
            layout.height = std::max(layout.height, f.y + f.storedH() + _options.extrude + _options.padding);
        }
        layout.width = std::min(w, std::max(4, (layout.width + 3) / 4 * 4));
        layout.height = std::min(h, std::max(4, (layout.height + 3) / 4 * 4));
    };
    // The few orders and rules, always tried in the same sequence, so the choice is deterministic.
    std::vector<std::vector<const Image*>> orders = {order, _sorted(1), _sorted(2)};
    // The first combination that packs is taken, not the best of the nine. On success the layout
    // is already cut to its used size.
    auto fits = [&](int w, int h, Layout& layout) {
        for (int rule = 0; rule < 3; ++rule)
            for (const auto& o : orders)
                if (_tryPack(w, h, rule, o, layout.frames)) {
                    trimmed(layout, w, h);
                    return true;
                }
        return false;
    };
    // Each page width, in steps that grow with it, gets the least height it packs into; the
    // smallest page wins, then the squarer, then the wider one.
    Layout best;
    long bestArea = LONG_MAX;
    auto better = [&](const Layout& l) {
        long a = static_cast<long>(l.width) * l.height;
        if (a != bestArea) return a < bestArea;
        int d = std::abs(l.width - l.height), bd = std::abs(best.width - best.height);
        if (d != bd) return d < bd;
        return l.width > best.width;
    };
    // The step is 16 below a width of 256, then 32 up to 512, 64 up to 1024 and so on.
    for (int w = 16; w <= _options.maxSize;
         w += std::max(16, static_cast<int>(std::bit_floor(static_cast<unsigned>(w))) / 8)) {
        // The cell area divided by the width, rounded up: 5000 over 64 gives 79. A width is
        // skipped if this bound exceeds the largest side or already makes a page no smaller than
        // the best one.
        int lo = std::max<long>(4, (area + w - 1) / w);
        if (lo > _options.maxSize || static_cast<long>(w) * lo >= bestArea) continue;
        Layout layout;
        // The full height is tried first; a width that fails even there is given up, and a success
        // supplies the upper end of the search.
        if (!fits(w, _options.maxSize, layout)) continue;
        // The least height (a multiple of 4) that packs, between the area's bound and the page's.
        int hi = std::min(_options.maxSize, layout.height);
        // fits() overwrites its layout even when it fails, so the last success needs a copy of its
        // own.
        Layout found = layout;
        lo = (lo + 3) / 4 * 4;
        // With lo 80 and hi 120 the first try is 100. If it packs and is cut to 96, hi becomes 96
        // and 88 is next; if 88 fails, lo moves to 92. A failure is taken to rule out the lower
        // heights too.
        while (lo < hi) {
            int mid = (lo + hi) / 2 / 4 * 4;
            if (mid < lo) mid = lo;
            if (fits(w, mid, layout)) {
                found = layout;
                hi = std::min(mid, layout.height);
            } else {
                lo = mid + 4;
            }
        }
        if (better(found)) {
            best = found;
            bestArea = static_cast<long>(found.width) * found.height;
        }
    }
    if (bestArea == LONG_MAX)
        throw std::runtime_error("images do not fit on one page of " + std::to_string(_options.maxSize) +
                                 " pixels: " + _description);
    // The frames were in packing order; sorting by name gives the Layout and the JSON a stable
    // order.
    std::sort(best.frames.begin(), best.frames.end(), [](const Frame& a, const Frame& b) { return a.name < b.name; });
    return best;
}

void AtlasPacker::write(Bundle& bundle) const {
    Layout layout = pack();
    std::map<std::string, const Image*> byName;
    for (const Image& image : _images) byName[image.name] = &image;

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
    int stride = cairo_image_surface_get_stride(page);
    unsigned char* data = cairo_image_surface_get_data(page);
    // Returns a reference, so the same helper writes the page and later reads it for the border
    // and the opaque band.
    auto at = [&](int x, int y) -> uint32_t& { return *reinterpret_cast<uint32_t*>(data + y * stride + x * 4); };
    cairo_surface_flush(page);

    nlohmann::ordered_json frames = nlohmann::ordered_json::object();
    for (const Frame& f : layout.frames) {
        const Image& image = *byName.at(f.name);
        for (int oy = 0; oy < image.h; ++oy) {
            for (int ox = 0; ox < image.w; ++ox) {
                // For a rotated image 3 wide and 2 high, the source pixel (0, 0) lands at (1, 0)
                // of the 2 by 3 stored rectangle and (2, 1) lands at (0, 2).
                uint32_t px = image.pixels[static_cast<size_t>(oy) * image.w + ox];
                // A quarter turn clockwise: the source's top row becomes the right-hand column.
                if (f.rotated)
                    at(f.x + image.h - 1 - oy, f.y + ox) = px;
                else
                    at(f.x + ox, f.y + oy) = px;
            }
        }
        int sw = f.storedW(), sh = f.storedH();
        // The border copies pixels already on the page, so the frame must be drawn first. The cell
        // reserved in _tryPack() keeps these writes clear of the neighbours.
        for (int e = 1; e <= _options.extrude; ++e) {
            for (int x = 0; x < sw; ++x) {
                at(f.x + x, f.y - e) = at(f.x + x, f.y);
                at(f.x + x, f.y + sh - 1 + e) = at(f.x + x, f.y + sh - 1);
            }
            // The columns start above the frame and end below it, with the row clamped, so that
            // the corner next to the frame gets the frame's corner pixel.
            for (int y = -e; y < sh + e; ++y) {
                int cy = std::clamp(y, 0, sh - 1);
                at(f.x - e, f.y + y) = at(f.x, f.y + cy);
                at(f.x + sw - 1 + e, f.y + y) = at(f.x + sw - 1, f.y + cy);
            }
        }
        frames[f.name] = {{"frame", {{"x", f.x}, {"y", f.y}, {"w", f.w}, {"h", f.h}}},
                          {"rotated", f.rotated},
                          {"trimmed", f.trimmed},
                          {"spriteSourceSize", {{"x", f.trimX}, {"y", f.trimY}, {"w", f.w}, {"h", f.h}}},
                          {"sourceSize", {{"w", f.sourceW}, {"h", f.sourceH}}}};
        // Measured after the border is drawn, since the band counts those texels. A frame without
        // a fully opaque line gets no "opaque" entry.
        if (auto band = opaqueBand(f, _options.extrude, at))
            frames[f.name]["opaque"] = {{"x", band->x}, {"y", band->y}, {"w", band->w}, {"h", band->h}};
    }
    // Cairo has to be told that its pixels were changed directly before it reads the surface again
    // for the PNG.
    cairo_surface_mark_dirty(page);
    Bytes png = ImageCodec::png(page);
    cairo_surface_destroy(page);

    nlohmann::ordered_json description = {
        {"frames", frames},
        {"meta",
         {{"image", imagePath()}, {"format", "RGBA8888"}, {"size", {{"w", layout.width}, {"h", layout.height}}}}}};
    bundle.add(imagePath(), std::move(png));
    bundle.add(_description, description.dump(1, '\t') + "\n");
}

}  // namespace bundlegen
