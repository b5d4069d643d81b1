/*
 * Checks that leaving out the hidden parts of quads changes no pixel. The same list of quads is
 * drawn twice into an offscreen renderer, first in full and then with skipping on, and the two
 * pictures must match exactly. The target's own pixel counts tell whether anything was in fact
 * skipped, as a match alone would also pass if nothing were. One test uses hand-made cases with
 * known shares, the other a large random scene in three frames. Both are skipped where no renderer
 * can be had.
 */
#include "engine/platform/SdlTarget.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Texture.h"

namespace {
namespace fs = std::filesystem;
using engine::BlendMode;
using engine::Color;
using engine::RenderTarget;
using Quad = std::array<RenderTarget::Vertex, 4>;

constexpr int W = 1024, H = 768;
// The test texture: 40 by 30 texels, rows 8 to 21 opaque, the others see-through in part.
constexpr int TW = 40, TH = 30, OPAQUE_FROM = 8, OPAQUE_TO = 22;

// One quad as a deck hands it over: corners upper-left, upper-right, lower-right, lower-left in
// window pixels (y up from the bottom, as without a viewport), texture coordinates per corner.
struct Draw {
    Quad corners;
    bool textured;
    Color color;
    BlendMode blend;
    bool opaqueRows;  // names the texture's opaque rows
};

// Draws the same quads through one target with and without leaving out what is hidden, and
// reads both pictures back.
struct SdlTargetFixture : ::testing::Test {
    // The engine and its window come first, as the renderer is fetched only after that and the
    // texture is loaded last. A skip returns before png is set.
    void SetUp() override {
        engine::PlatformOptions o;
        o.headless = true;
        o.renderOffscreen = true;
        eng = std::make_unique<engine::Engine>(o);
        eng->platform().openWindow();
        renderer = engine::Texture::renderer();
        if (!eng->platform().rendering() || !renderer) GTEST_SKIP() << "the offscreen driver cannot render here";
        png = (fs::temp_directory_path() / ("ski_target_" + std::to_string(getpid()) + ".png")).string();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, TW, TH, 32, SDL_PIXELFORMAT_ABGR8888);
        auto* p = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < TH; ++y)
            for (int x = 0; x < TW; ++x) {
                uint8_t* t = p + y * s->pitch + x * 4;
                bool opaque = y >= OPAQUE_FROM && y < OPAQUE_TO;
                // The colours vary with the place, so a shifted, flipped or turned piece shows in
                // the pixels.
                t[0] = static_cast<uint8_t>(x * 6);
                t[1] = static_cast<uint8_t>(y * 8);
                t[2] = static_cast<uint8_t>(255 - x * 3);
                // The remainder is at most 199, so no texel outside the named rows is opaque by
                // chance.
                t[3] = opaque ? 255 : static_cast<uint8_t>((x * 37 + y * 11) % 200);
            }
        ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
        SDL_FreeSurface(s);
        texture = std::make_shared<engine::Texture>(png);
        ASSERT_TRUE(texture->load());
    }
    void TearDown() override {
        // Let go of the texture while the engine and its renderer still exist. png is empty when
        // SetUp skipped early, and then there is no file to remove.
        texture.reset();
        if (!png.empty()) fs::remove(png);
    }

    std::vector<uint32_t> picture(const std::vector<Draw>& draws, bool skipHidden, const SDL_Rect& frame,
                                  double* bounds = nullptr, double* sent = nullptr) {
        engine::SdlTarget target(renderer, H);
        target.setSkipHidden(skipHidden);
        // Lift the clip left by an earlier picture, so that both pictures start from the same
        // colour everywhere, bars included.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
        SDL_RenderClear(renderer);
        SDL_RenderSetClipRect(renderer, &frame);
        target.beginFrame(frame);
        // In texture coordinates: from 8/30 to 22/30 down the texture, over its full width.
        const engine::Rect rows{0, double(OPAQUE_FROM) / TH, 1, double(OPAQUE_TO) / TH};
        for (const Draw& d : draws)
            target.quad(d.corners, d.textured ? texture.get() : nullptr, d.color, d.blend,
                        d.opaqueRows ? &rows : nullptr);
        // A quad is hidden by quads that come after it, so the counts and pixels are read only
        // once the flush has closed the list.
        target.flush();
        if (bounds) *bounds = target.boundsPixels();
        if (sent) *sent = target.sentPixels();
        std::vector<uint32_t> pixels(W * H);
        // EXPECT and not ASSERT, which can't be used in a function that returns a value. The
        // buffer holds just W by H pixels of 4 bytes, so the window must not be larger.
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), W * 4), 0);
        return pixels;
    }

    // The same picture either way; returns the pixels the target sent against their bounds.
    double expectSamePicture(const std::vector<Draw>& draws, const SDL_Rect& frame) {
        double bounds = 0, sent = 0;
        auto plain = picture(draws, false, frame);
        auto planned = picture(draws, true, frame, &bounds, &sent);
        int differing = 0, first = -1;
        for (size_t i = 0; i < plain.size(); ++i)
            if (plain[i] != planned[i]) {
                if (first < 0) first = static_cast<int>(i);
                ++differing;
            }
        // The message is put together only on failure, when first has been set, so index -1 is
        // never read.
        EXPECT_EQ(differing, 0) << "first at " << first % W << ", " << first / W << ": " << std::hex << plain[first]
                                << " drawn as " << planned[first];
        // A scene without counted pixels gives 1, nothing left out, instead of dividing by zero.
        return bounds > 0 ? sent / bounds : 1;
    }

    std::unique_ptr<engine::Engine> eng;
    SDL_Renderer* renderer = nullptr;
    std::string png;
    std::shared_ptr<engine::Texture> texture;
};

// A rectangle (x0, y0)-(x1, y1) in pixels, y up; the texture's corners in the order given.
Quad rect(double x0, double y0, double x1, double y1, engine::Vec2 ul = {0, 0}, engine::Vec2 ur = {1, 0},
          engine::Vec2 lr = {1, 1}, engine::Vec2 ll = {0, 1}) {
    return {RenderTarget::Vertex{{x0, y1}, ul}, RenderTarget::Vertex{{x1, y1}, ur}, RenderTarget::Vertex{{x1, y0}, lr},
            RenderTarget::Vertex{{x0, y0}, ll}};
}

const Color WHITE{1, 1, 1, 1};
}  // namespace

TEST_F(SdlTargetFixture, LeavesOutOnlyWhatOpaqueQuadsDrawnLaterHide) {
    const SDL_Rect whole{0, 0, W, H};
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        // Equal limits demand an exact share, 1 meaning that nothing was left out; the wider pairs
        // only ask that something, but not too much, was hidden.
        double sentAtMost, sentAtLeast;  // pixels sent, as a share of the quads' bounds
    };
    // The shares count pixels whose centres lie on or inside a quad's bounds. From 100.5 to 300.5
    // that is 201 columns, so the hidden quad of the second case has 201 * 100 = 20100 pixels, the
    // fill 300 * 200 = 60000, and 60000 / 80100 is sent. In the fourth case the quad behind has
    // 201 * 101 pixels; all go but one row of 201, which is added to the fill's 350 * 151.
    const Case cases[] = {
        {"an opaque fill over the whole screen hides everything before it",
         {{rect(100, 100, 400, 300), true, WHITE, BlendMode::NORMAL, true},
          {rect(0, 0, 300, 200), false, {0.5f, 0, 0, 0.5f}, BlendMode::ADD, false},
          {rect(0, 0, W, H), false, {0.2f, 0.4f, 0.6f, 1}, BlendMode::NORMAL, false}},
         W * H / (300.0 * 200 + 300 * 200 + W * H),
         W * H / (300.0 * 200 + 300 * 200 + W * H)},
        // The first column of the quad behind has its centre at 100.5, its first row at 668.5.
        {"an opaque fill that starts a tenth short of the first centres hides the quad behind",
         {{rect(100.5, 100, 300.5, 200), true, WHITE, BlendMode::NORMAL, false},
          {rect(100.4, 50, 400, 250), false, WHITE, BlendMode::NORMAL, false}},
         60000 / 80100.0,
         60000 / 80100.0},
        {"an opaque fill that starts a twentieth past the first column's centres hides none of it",
         {{rect(100.5, 100, 300.5, 200), true, WHITE, BlendMode::NORMAL, false},
          {rect(100.55, 50, 400, 250), false, WHITE, BlendMode::NORMAL, false}},
         1,
         1},
        // Its last row, the 101st, has its centres at 668.5, a tenth inside its lower edge; the
        // fill's bounds (151 rows) take in that row, which it does not fill.
        {"an opaque fill that ends a twentieth short of the last row's centres hides all rows but that",
         {{rect(100.5, 99.4, 300.5, 200), true, WHITE, BlendMode::NORMAL, false},
          {rect(50, 99.55, 400, 250), false, WHITE, BlendMode::NORMAL, false}},
         (350 * 151 + 201) / (350 * 151 + 201 * 101.0),
         (350 * 151 + 201) / (350 * 151 + 201 * 101.0)},
        {"a see-through fill hides nothing",
         {{rect(100, 100, 400, 300), true, WHITE, BlendMode::NORMAL, true},
          {rect(0, 0, W, H), false, {0.2f, 0.2f, 0.2f, 0.99f}, BlendMode::NORMAL, false}},
         1,
         1},
        {"an additive fill hides nothing",
         {{rect(100, 100, 400, 300), true, WHITE, BlendMode::NORMAL, true},
          {rect(0, 0, W, H), false, {0.2f, 0.2f, 0.2f, 1}, BlendMode::ADD, false}},
         1,
         1},
        {"a strip's opaque rows, half a pixel off the grid, hide those of a backdrop across the screen",
         {{rect(0, 0, W, H), true, WHITE, BlendMode::NORMAL, true},
          {rect(-20.5, 100.5, 500.25, 400.5), true, WHITE, BlendMode::NORMAL, true},
          {rect(500.25, 100.5, 1100, 400.5), true, WHITE, BlendMode::NORMAL, true}},
         0.9,
         0.5},
        {"a faded strip hides nothing",
         {{rect(0, 0, W, H), true, WHITE, BlendMode::NORMAL, true},
          {rect(-20, 100, 1100, 400), true, {0.9f, 0.9f, 0.9f, 0.9f}, BlendMode::NORMAL, true}},
         1,
         1},
        {"a strip that leaves a pixel's gap hides nothing of what spans the gap",
         {{rect(0, 0, W, H), true, WHITE, BlendMode::NORMAL, true},
          {rect(-20, 100, 500, 400), true, WHITE, BlendMode::NORMAL, true},
          {rect(501, 100, 1100, 400), true, WHITE, BlendMode::NORMAL, true}},
         1,
         1},
        {"flipped and turned texture coordinates keep their opaque rows",
         {{rect(0, 0, W, H), true, WHITE, BlendMode::NORMAL, true},
          {rect(-10, 200.3, 1050, 600.7, {1, 1}, {0, 1}, {0, 0}, {1, 0}), true, WHITE, BlendMode::NORMAL, true},
          {rect(300.6, -5, 700.2, 800, {0, 1}, {0, 0}, {1, 0}, {1, 1}), true, WHITE, BlendMode::NORMAL, true}},
         0.9,
         0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double share = expectSamePicture(c.draws, whole);
        EXPECT_LE(share, c.sentAtMost + 1e-9);
        EXPECT_GE(share, c.sentAtLeast - 1e-9);
    }
}

TEST_F(SdlTargetFixture, ScenesOfEveryKindDrawTheSameInAndOutsideBars) {
    // Random quads of every kind: strips at fractional places and scales, flipped and turned
    // texture coordinates, faded, additive and plain fills, slanted quads.
    engine::Random rng;
    rng.seed(7);
    std::vector<Draw> draws;
    for (int i = 0; i < 160; ++i) {
        double x0 = rng.uniform(-100, W), y0 = rng.uniform(-100, H);
        // Quarter and half pixels put centres and edges on each other.
        if (i % 3 == 0) {
            // x = 12.37 becomes 12.25 and y = 12.37 becomes 12.5. Sizes stay as they are, so only
            // the left and lower edges are sure to land on this grid.
            x0 = std::round(x0 * 4) / 4;
            y0 = std::round(y0 * 2) / 2;
        }
        double w = rng.uniform(4, i % 5 == 0 ? 1200 : 300), h = rng.uniform(4, 300);
        engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        int turn = rng.range(0, 3);
        if (rng.range(0, 1)) std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
        // Without a swap, a turn of 1 gives the upper-left corner (1, 0). Odd turns lay the
        // texture's rows upright, so the opaque band becomes columns on the screen.
        std::rotate(uv, uv + turn, uv + 4);
        Quad q = rect(x0, y0, x0 + w, y0 + h, uv[0], uv[1], uv[2], uv[3]);
        if (i % 11 == 0) q[1].pos.y += 7.3;  // slanted
        // A single number picks the kind, so a quad is faded, additive or plain, or else a white
        // textured one whose opaque rows can hide others.
        int kind = rng.range(0, 9);
        Color color = kind == 0 ? Color{0.5f, 0.4f, 0.3f, 0.6f} : WHITE;
        BlendMode blend = kind == 1 ? BlendMode::ADD : BlendMode::NORMAL;
        bool textured = kind != 2;
        // Braced values are evaluated left to right, so a seed gives the same colours every time.
        // Alpha is 1, which makes this an opaque fill.
        if (!textured) color = {float(rng.next()), float(rng.next()), float(rng.next()), 1};
        draws.push_back({q, textured, color, blend, textured});
    }
    // The full window, then bars of 96 rows above and below, then bars of 128 columns left and
    // right.
    for (const SDL_Rect& frame : {SDL_Rect{0, 0, W, H}, SDL_Rect{0, 96, W, 576}, SDL_Rect{128, 0, 768, H}}) {
        SCOPED_TRACE(frame.y);
        EXPECT_LT(expectSamePicture(draws, frame), 0.95) << "something is hidden in so busy a scene";
    }
}
