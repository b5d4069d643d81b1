#include "tools/bundlegen/writers/AtlasPacker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/bundlegen/Bundle.h"
#include "tools/bundlegen/kit/Canvas.h"
#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {
namespace {

// A source image: opaque pixels of varied colour inside `content`, transparent elsewhere,
// so a wrong trim, a wrong rotation or a shifted copy all show up as a pixel mismatch.
struct Source {
    std::string name;
    int w, h;
    int cx, cy, cw, ch;  // the opaque part; cw = 0 for a fully transparent image
};

cairo_surface_t* makeImage(const Source& s, uint64_t seed) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.w, s.h);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    Rng rng(seed);
    for (int y = s.cy; y < s.cy + s.ch; ++y)
        for (int x = s.cx; x < s.cx + s.cw; ++x)
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) =
                0xFF000000u | static_cast<uint32_t>(rng.nextRaw() & 0xFFFFFF);
    cairo_surface_mark_dirty(surface);
    return surface;
}

uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
    return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) +
                                              x * 4);
}

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<std::pair<const std::vector<uint8_t>*, size_t>*>(closure);
    if (cursor->second + length > cursor->first->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(cursor->first->data() + cursor->second, length, data);
    cursor->second += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* decodePng(const std::vector<uint8_t>& bytes) {
    std::pair<const std::vector<uint8_t>*, size_t> cursor{&bytes, 0};
    return cairo_image_surface_create_from_png_stream(readBytes, &cursor);
}

const std::vector<Source> MIXED = {
    {"a/wide.png", 120, 30, 0, 0, 120, 30},    // opaque to every edge: nothing to trim
    {"a/tall.png", 24, 140, 3, 5, 17, 128},    // tall and trimmed on all sides
    {"b/corner.png", 64, 64, 40, 50, 24, 14},  // content in the bottom-right corner
    {"blank.png", 33, 17, 0, 0, 0, 0},         // nothing visible at all
    {"dot.png", 9, 9, 4, 4, 1, 1},             // one pixel in the middle
    {"b/c/deep.png", 50, 70, 10, 0, 30, 70},   // trimmed left and right only
    {"strip.png", 200, 8, 0, 2, 200, 4},       // long and thin
    {"square.png", 48, 48, 1, 1, 46, 46},
};

// What the game's reader makes of a description: for every frame, the untrimmed image
// rebuilt from the page through the frame rectangle, the quarter turn and the trim
// offset, following the deck's corner mapping (upper-left, upper-right, lower-right,
// lower-left take (A, D), (C, D), (C, B), (A, B), or (C, D), (C, B), (A, B), (A, D)
// when rotated).
void expectPageShowsSources(const std::vector<Source>& sources, uint64_t seed, const AtlasPacker::Options& options) {
    AtlasPacker packer("atlases/test.json", options);
    std::vector<cairo_surface_t*> images;
    for (size_t i = 0; i < sources.size(); ++i) {
        images.push_back(makeImage(sources[i], seed + i));
        packer.add("atlases/" + sources[i].name, images.back());
    }
    Bundle bundle;
    packer.write(bundle);
    auto description = nlohmann::json::parse(bundle.bytes("atlases/test.json"));
    cairo_surface_t* page = decodePng(bundle.bytes("atlases/test.png"));
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    const double W = description["meta"]["size"]["w"], H = description["meta"]["size"]["h"];
    EXPECT_EQ(description["meta"]["image"], "atlases/test.png");
    EXPECT_EQ(cairo_image_surface_get_width(page), W);
    EXPECT_EQ(cairo_image_surface_get_height(page), H);
    ASSERT_EQ(description["frames"].size(), sources.size());

    for (size_t i = 0; i < sources.size(); ++i) {
        const Source& s = sources[i];
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(description["frames"].contains(s.name));
        const auto& f = description["frames"][s.name];
        bool rotated = f["rotated"];
        double fx = f["frame"]["x"], fy = f["frame"]["y"], fw = f["frame"]["w"], fh = f["frame"]["h"];
        if (rotated) std::swap(fw, fh);
        double U0 = fx / W, V0 = fy / H, U1 = U0 + fw / W, V1 = V0 + fh / H;
        const auto& sss = f["spriteSourceSize"];
        double sw = f["sourceSize"]["w"], sh = f["sourceSize"]["h"];
        ASSERT_EQ(sw, s.w);
        ASSERT_EQ(sh, s.h);
        EXPECT_EQ(f["trimmed"].get<bool>(), f["frame"]["w"] != s.w || f["frame"]["h"] != s.h);
        // The trim offset, y measured from the bottom, turned back into a pixel rectangle.
        double ox = sss["x"].get<double>() / sw, oy = (sh - sss["h"].get<double>() - sss["y"].get<double>()) / sh;
        double oxs = sss["w"].get<double>() / sw, oys = sss["h"].get<double>() / sh;
        double keptLeft = ox * s.w, keptTop = s.h - (oy + oys) * s.h, keptW = oxs * s.w, keptH = oys * s.h;

        // Requested rectangle (0, 1, 1, 0): A = U0, B = V1, C = U1, D = V0.
        double A = U0, B = V1, C = U1, D = V0;
        double corners[4][2];  // upper-left, upper-right, lower-right, lower-left
        if (!rotated) {
            double c[4][2] = {{A, D}, {C, D}, {C, B}, {A, B}};
            std::copy(&c[0][0], &c[0][0] + 8, &corners[0][0]);
        } else {
            double c[4][2] = {{C, D}, {C, B}, {A, B}, {A, D}};
            std::copy(&c[0][0], &c[0][0] + 8, &corners[0][0]);
        }
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < s.w; ++x) {
                uint32_t expected = pixelAt(images[i], x, y);
                double kx = (x + 0.5 - keptLeft) / keptW, ky = (y + 0.5 - keptTop) / keptH;
                uint32_t shown = 0;
                if (kx >= 0 && kx <= 1 && ky >= 0 && ky <= 1) {
                    double tu = (1 - ky) * ((1 - kx) * corners[0][0] + kx * corners[1][0]) +
                                ky * ((1 - kx) * corners[3][0] + kx * corners[2][0]);
                    double tv = (1 - ky) * ((1 - kx) * corners[0][1] + kx * corners[1][1]) +
                                ky * ((1 - kx) * corners[3][1] + kx * corners[2][1]);
                    shown = pixelAt(page, static_cast<int>(std::floor(tu * W)), static_cast<int>(std::floor(tv * H)));
                }
                if (shown != expected) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") shows " << std::hex << shown << " instead of "
                                  << expected;
                    return;
                }
            }
        }
    }
    cairo_surface_destroy(page);
    for (cairo_surface_t* image : images) cairo_surface_destroy(image);
}

TEST(AtlasPacker, PageShowsEveryImageAsItWasDrawn) {
    struct Case {
        const char* what;
        AtlasPacker::Options options;
    };
    const Case cases[] = {
        {"defaults", {}},
        {"no rotation", {4096, 2, 1, false}},
        {"no gaps", {4096, 0, 0, true}},
        {"wide gaps", {4096, 5, 3, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectPageShowsSources(MIXED, 100, c.options);
    }
}

TEST(AtlasPacker, FramesStayInsideThePageAndApart) {
    // Many images of random sizes: stored rectangles, grown by the extruded border, must
    // neither overlap nor leave the page.
    std::vector<cairo_surface_t*> images;
    AtlasPacker::Options options;
    AtlasPacker packer("many.json", options);
    Rng rng(9);
    for (int i = 0; i < 150; ++i) {
        Source s{"img" + std::to_string(i) + ".png", rng.range(1, 90), rng.range(1, 90), 0, 0, 0, 0};
        s.cw = rng.range(1, s.w);
        s.ch = rng.range(1, s.h);
        s.cx = rng.range(0, s.w - s.cw);
        s.cy = rng.range(0, s.h - s.ch);
        images.push_back(makeImage(s, i));
        packer.add(s.name, images.back());
    }
    AtlasPacker::Layout layout = packer.pack();
    ASSERT_EQ(layout.frames.size(), 150u);
    int rotatedCount = 0;
    const int e = options.extrude;
    for (size_t i = 0; i < layout.frames.size(); ++i) {
        const auto& a = layout.frames[i];
        rotatedCount += a.rotated;
        EXPECT_GE(a.x - e, 0);
        EXPECT_GE(a.y - e, 0);
        EXPECT_LE(a.x + a.storedW() + e, layout.width);
        EXPECT_LE(a.y + a.storedH() + e, layout.height);
        for (size_t j = i + 1; j < layout.frames.size(); ++j) {
            const auto& b = layout.frames[j];
            bool apart = a.x + a.storedW() + e + e <= b.x || b.x + b.storedW() + e + e <= a.x ||
                         a.y + a.storedH() + e + e <= b.y || b.y + b.storedH() + e + e <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
    EXPECT_GT(rotatedCount, 0);
    for (cairo_surface_t* image : images) cairo_surface_destroy(image);
}

TEST(AtlasPacker, TurnsAFrameWhenOnlyThatFits) {
    // Three tall columns and one wide bar fill a 64 by 64 page exactly, but only with the
    // bar stood on end.
    const std::vector<Source> sources = {
        {"t1.png", 12, 60, 0, 0, 12, 60},
        {"t2.png", 12, 60, 0, 0, 12, 60},
        {"t3.png", 12, 60, 0, 0, 12, 60},
        {"bar.png", 60, 12, 0, 0, 60, 12},
    };
    AtlasPacker::Options turning{64, 2, 1, true};
    AtlasPacker::Options straight{64, 2, 1, false};
    std::vector<cairo_surface_t*> images;
    AtlasPacker a("p.json", turning), b("p.json", straight);
    for (size_t i = 0; i < sources.size(); ++i) {
        images.push_back(makeImage(sources[i], i));
        a.add(sources[i].name, images.back());
        b.add(sources[i].name, images.back());
    }
    AtlasPacker::Layout layout = a.pack();
    EXPECT_EQ(layout.width, 64);
    EXPECT_EQ(layout.height, 64);
    // Either the bar is turned or the three columns are: the frames must end up parallel.
    bool barTurned = false;
    for (const auto& f : layout.frames)
        if (f.name == "bar.png") barTurned = f.rotated;
    for (const auto& f : layout.frames)
        if (f.name != "bar.png") {
            EXPECT_NE(f.rotated, barTurned) << f.name;
        }
    EXPECT_THROW(b.pack(), std::runtime_error);
    expectPageShowsSources(sources, 0, turning);
    for (cairo_surface_t* image : images) cairo_surface_destroy(image);
}

// An image given row by row: 'F' opaque across the whole width, 'P' opaque but for one pixel
// (at a column that moves from row to row, so no column is trimmed away).
cairo_surface_t* makeRows(int w, const std::string& rows) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, static_cast<int>(rows.size()));
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < w; ++x) {
            bool hole = rows[y] == 'P' && x == (y * 7) % w;
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = hole ? 0x40202020u : 0xFF000000u | (x * 3 + y);
        }
    cairo_surface_mark_dirty(surface);
    return surface;
}

TEST(AtlasPacker, NamesTheLongestRunOfOpaqueRowsOnThePage) {
    struct Case {
        const char* name;
        int w;
        std::string rows;
        int first, count;  // the run expected, in image rows; count 0 for none
    };
    // Three columns and a bar that fill a 64 by 64 page only when one kind is turned, so both
    // orientations are walked.
    const Case cases[] = {
        {"t1.png", 12, std::string(10, 'P') + std::string(30, 'F') + std::string(20, 'P'), 10, 30},
        {"t2.png", 12, std::string(3, 'F') + "PP" + std::string(8, 'F') + std::string(47, 'P'), 5, 8},
        {"t3.png", 12, std::string(50, 'P') + std::string(10, 'F'), 50, 10},
        {"bar.png", 60, "FFFFFFFFFFFF", 0, 12},
    };
    const AtlasPacker::Options options{64, 2, 1, true};
    AtlasPacker packer("p.json", options);
    std::vector<cairo_surface_t*> images;
    for (const Case& c : cases) {
        images.push_back(makeRows(c.w, c.rows));
        packer.add(c.name, images.back());
    }
    Bundle bundle;
    packer.write(bundle);
    auto description = nlohmann::json::parse(bundle.bytes("p.json"));
    cairo_surface_t* page = decodePng(bundle.bytes("p.png"));
    const int e = options.extrude;
    int turned = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& f = description["frames"][c.name];
        ASSERT_TRUE(f.contains("opaque"));
        const int x = f["frame"]["x"], y = f["frame"]["y"], h = static_cast<int>(c.rows.size());
        const bool rotated = f["rotated"];
        turned += rotated;
        // The run grows into the extruded border where it reaches the image's edge.
        int lo = c.first - (c.first == 0 ? e : 0), hi = c.first + c.count + (c.first + c.count == h ? e : 0);
        int want[4];  // x, y, w, h on the page
        if (!rotated) {
            int v[4] = {x - e, y + lo, c.w + 2 * e, hi - lo};
            std::copy(v, v + 4, want);
        } else {
            // The image's top row is the frame's right-hand column.
            int v[4] = {x + h - hi, y - e, hi - lo, c.w + 2 * e};
            std::copy(v, v + 4, want);
        }
        const auto& o = f["opaque"];
        EXPECT_EQ(o["x"], want[0]);
        EXPECT_EQ(o["y"], want[1]);
        EXPECT_EQ(o["w"], want[2]);
        EXPECT_EQ(o["h"], want[3]);
        for (int py = want[1]; py < want[1] + want[3]; ++py)
            for (int px = want[0]; px < want[0] + want[2]; ++px)
                ASSERT_EQ(pixelAt(page, px, py) >> 24, 0xFFu) << "page pixel " << px << ", " << py;
    }
    EXPECT_GT(turned, 0);
    EXPECT_LT(turned, 4);
    cairo_surface_destroy(page);
    for (cairo_surface_t* image : images) cairo_surface_destroy(image);
}

TEST(AtlasPacker, NamesNoOpaqueRowsWhereEveryRowHasAGap) {
    cairo_surface_t* holes = makeRows(20, std::string(15, 'P'));
    AtlasPacker packer("q.json");
    packer.add("holes.png", holes);
    Bundle bundle;
    packer.write(bundle);
    auto description = nlohmann::json::parse(bundle.bytes("q.json"));
    ASSERT_TRUE(description["frames"].contains("holes.png"));
    EXPECT_FALSE(description["frames"]["holes.png"].contains("opaque"));
    cairo_surface_destroy(holes);
}

TEST(AtlasPacker, OutputDoesNotDependOnTheOrderOfAdding) {
    std::vector<cairo_surface_t*> images;
    for (size_t i = 0; i < MIXED.size(); ++i) images.push_back(makeImage(MIXED[i], i));
    AtlasPacker forward("x/atlas.json"), backward("x/atlas.json");
    for (size_t i = 0; i < MIXED.size(); ++i) forward.add("x/" + MIXED[i].name, images[i]);
    for (size_t i = MIXED.size(); i-- > 0;) backward.add("x/" + MIXED[i].name, images[i]);
    Bundle one, two;
    forward.write(one);
    backward.write(two);
    EXPECT_EQ(one.bytes("x/atlas.png"), two.bytes("x/atlas.png"));
    EXPECT_EQ(one.bytes("x/atlas.json"), two.bytes("x/atlas.json"));
    for (cairo_surface_t* image : images) cairo_surface_destroy(image);
}

TEST(AtlasPacker, RefusesImagesItCannotDescribe) {
    Canvas small(4, 4, 1.0);
    Canvas huge(300, 10, 1.0);  // opaque, so trimming cannot shrink it
    AtlasPacker packer("spine/coins/coins_atlas.json");
    EXPECT_THROW(packer.add("spine/other/coin.png", small), std::invalid_argument);
    EXPECT_THROW(packer.add("spine/coins/", small), std::invalid_argument);
    packer.add("spine/coins/coin.png", small);
    EXPECT_THROW(packer.add("spine/coins/coin.png", small), std::invalid_argument);
    EXPECT_THROW(AtlasPacker("coins_atlas.png"), std::invalid_argument);

    cairo_paint(huge.cr());
    AtlasPacker tinyOpaque("t.json", {128, 2, 1, true});
    tinyOpaque.add("big.png", huge);
    EXPECT_THROW(tinyOpaque.pack(), std::runtime_error);
}

}  // namespace
}  // namespace bundlegen
