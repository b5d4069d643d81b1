#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Files.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Font.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TextBox.h"
#include "engine/scene/Texture.h"

namespace {
namespace fs = std::filesystem;
using engine::Vec2;

struct Pixel {
    int r, g, b;
};

// Draws the render list offscreen and reads the screenshot back.
struct OffscreenFixture : ::testing::Test {
    static engine::PlatformOptions offscreen() {
        engine::PlatformOptions o;
        o.headless = true;
        o.renderOffscreen = true;
        return o;
    }
    void SetUp() override {
        eng = std::make_unique<engine::Engine>(offscreen());
        eng->platform().openWindow();
        // A skip here keeps the test body from running, but TearDown still runs and has to cope
        // with a half-built fixture.
        if (!eng->platform().rendering()) GTEST_SKIP() << "the offscreen driver cannot create a renderer here";
        viewport.setSize(1024, 768);
        viewport.setScale(1024, 768);
        layer->setViewport(&viewport);
        eng->setRenderList({layer});
    }
    void TearDown() override {
        // The surface is still null when no capture was made; SDL_FreeSurface accepts that.
        SDL_FreeSurface(shot);
        // Removing a path that was never written, such as "missing.png", just returns false.
        for (auto& f : files) fs::remove(f);
    }
    // Only makes a path, not a file. The path is recorded before anyone writes to it, so TearDown
    // can remove the file even when a test stops halfway.
    std::string temp(const std::string& name) {
        // The process id keeps parallel runs from sharing files.
        files.push_back((fs::temp_directory_path() / ("ski_engine_" + std::to_string(getpid()) + "_" + name)).string());
        return files.back();
    }
    std::shared_ptr<engine::Prop> rect(double x0, double y0, double x1, double y1, engine::Color c,
                                       engine::BlendMode blend = engine::BlendMode::NORMAL, double priority = 0) {
        // The prop stays at its default location, so the corners given here are world coordinates.
        // Colours are premultiplied: green at half cover is {0, 0.5, 0, 0.5}, not {0, 1, 0, 0.5}.
        auto deck = std::make_shared<engine::QuadDeck>();
        deck->setRect(x0, y0, x1, y1);
        auto p = std::make_shared<engine::Prop>();
        p->setDeck(deck);
        p->setColor(c);
        p->setBlendMode(blend);
        p->setPriority(priority);
        layer->insertProp(p);
        return p;
    }
    void capture() {
        // An ASSERT below leaves only this function, not the test. Callers therefore wrap the call
        // in ASSERT_NO_FATAL_FAILURE, or they would go on to read pixels from a missing surface.
        eng->runFrame();
        std::string path = temp("shot.png");
        ASSERT_TRUE(eng->platform().screenshot(path));
        SDL_Surface* raw = IMG_Load(path.c_str());
        ASSERT_NE(raw, nullptr);
        // On a little-endian machine this format stores the bytes as red, green, blue, alpha, the
        // order in which the pixel reader picks them up.
        shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        ASSERT_EQ(shot->w, 1024);
        ASSERT_EQ(shot->h, 768);
    }
    // Window pixel, origin top-left.
    Pixel at(int x, int y) const {
        // Rows can be padded, so the step from row to row is the pitch and not width * 4.
        auto* row = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
    // World point, origin bottom-left.
    Pixel world(int x, int y) const { return at(x, 767 - y); }

    std::unique_ptr<engine::Engine> eng;
    // The layer is given this object's address, so it has to stay alive for every frame that is
    // run.
    engine::Viewport viewport;
    std::shared_ptr<engine::Layer> layer = std::make_shared<engine::Layer>();
    SDL_Surface* shot = nullptr;
    std::vector<std::string> files;
};

void expectPixel(Pixel got, Pixel want, const char* what) {
    // The margin of 3 absorbs rounding: half of 255 may come out as 127 or 128.
    EXPECT_NEAR(got.r, want.r, 3) << what;
    EXPECT_NEAR(got.g, want.g, 3) << what;
    EXPECT_NEAR(got.b, want.b, 3) << what;
}
}  // namespace

TEST_F(OffscreenFixture, PremultipliedAndAdditiveBlending) {
    rect(0, 0, 200, 100, {1, 0, 0, 1});
    rect(100, 0, 300, 100, {0, 0.5f, 0, 0.5f}, engine::BlendMode::NORMAL, 1);  // half-covering green
    rect(0, 200, 100, 300, {0.2f, 0.2f, 0.2f, 1});
    rect(50, 200, 150, 300, {0, 0, 0.5f, 1}, engine::BlendMode::ADD, 1);  // adds, whatever alpha says
    auto hidden = rect(400, 400, 500, 500, {1, 1, 1, 1});
    hidden->setVisible(false);
    ASSERT_NO_FATAL_FAILURE(capture());
    expectPixel(world(50, 50), {255, 0, 0}, "opaque red, at the bottom left of the window");
    // Premultiplied blending adds the source to what its alpha leaves of the red: (0, 0.5, 0) +
    // 0.5 * (1, 0, 0) = (0.5, 0.5, 0).
    expectPixel(world(150, 50), {128, 128, 0}, "green at half over red");
    expectPixel(world(250, 50), {0, 128, 0}, "green at half over black");
    expectPixel(world(25, 250), {51, 51, 51}, "grey");
    // Blue is 0.2 + 0.5 = 0.7, about 179. With normal blending the opaque blue would have replaced
    // the grey.
    expectPixel(world(75, 250), {51, 51, 179}, "blue added to grey");
    expectPixel(world(125, 250), {0, 0, 128}, "blue added to black");
    expectPixel(world(450, 450), {0, 0, 0}, "hidden");
}

TEST_F(OffscreenFixture, TexturesArePremultipliedAtLoad) {
    // Left texel white at half alpha, right texel opaque blue; drawn over red.
    std::string png = temp("texture.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* p = static_cast<uint8_t*>(s->pixels);
    const uint8_t texels[8] = {255, 255, 255, 128, 0, 0, 255, 255};
    std::copy(texels, texels + 8, p);
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);

    rect(0, 0, 400, 100, {1, 0, 0, 1});
    auto texture = std::make_shared<engine::Texture>(png);
    // Without smoothing each texel fills a solid half of the quad, 0 to 200 and 200 to 400.
    texture->setFilterLinear(false);
    ASSERT_TRUE(texture->load());
    EXPECT_EQ(texture->width(), 2);
    auto deck = std::make_shared<engine::QuadDeck>();
    deck->setTexture(texture);
    deck->setRect(0, 0, 400, 100);
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(deck);
    prop->setPriority(1);
    layer->insertProp(prop);
    ASSERT_NO_FATAL_FAILURE(capture());
    // The file holds plain white with alpha 128, which loading must turn into 128 in every
    // channel. Over red that gives full red and 128 for green and blue; without the multiplication
    // all three would be 255.
    expectPixel(world(100, 50), {255, 128, 128}, "half white over red");
    expectPixel(world(300, 50), {0, 0, 255}, "opaque blue");

    // A texture that fails to load shows the fallback.
    auto fallback = std::make_shared<engine::Texture>(png);
    engine::Texture::setFallback(fallback);
    auto missing = std::make_shared<engine::Texture>(temp("missing.png"));
    EXPECT_FALSE(missing->load());
    deck->setTexture(missing);
    ASSERT_NO_FATAL_FAILURE(capture());
    // The fallback is set for the whole class, so leaving it in place would carry it over into
    // later cases.
    engine::Texture::setFallback(nullptr);
    expectPixel(world(300, 50), {0, 0, 255}, "fallback's blue");
}

TEST_F(OffscreenFixture, OneFaceServesEverySizeAtItsOwnSize) {
    const std::string fontPath = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
    if (!engine::files::exists(fontPath)) GTEST_SKIP() << "no font at " << fontPath;
    engine::Font font(fontPath);
    TTF_Font* face = font.atSize(20);
    ASSERT_NE(face, nullptr);
    const double width20 = font.measure("DISTANCE", 20).x;
    // A scale animation runs through many sizes: each one is served by the same face.
    for (int size = 21; size <= 400; ++size) ASSERT_EQ(font.atSize(size), face) << size;
    // ... set to the size asked for, wherever it was left.
    EXPECT_EQ(font.measure("DISTANCE", 20).x, width20);
    // Glyph widths are rounded at each size, so doubling the size need not double the width
    // exactly.
    EXPECT_NEAR(font.measure("DISTANCE", 40).x, 2 * width20, 3);
    EXPECT_NEAR(font.measure("DISTANCE", 10).x, width20 / 2, 3);
}

TEST_F(OffscreenFixture, TextIsUprightInAFlippedFrame) {
    const std::string fontPath = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
    if (!engine::files::exists(fontPath)) GTEST_SKIP() << "no font at " << fontPath;
    auto font = std::make_shared<engine::Font>(fontPath);
    // A y-down node, as a skeleton's bone node is.
    auto node = std::make_shared<engine::Transform>();
    node->setLoc(100, 600);
    // The negative scale turns the node's y axis down, which would put the text on its head if the
    // box did not flip it back.
    node->setScl(1, -1);
    auto box = std::make_shared<engine::TextBox>();
    box->setParent(node);
    box->setFont(font);
    box->setString("T");
    box->setTextSize(200);
    box->setRect(0, 0, 300, 300);  // y down: on screen from y = 600 down to 300
    box->setAlignment(engine::TextBox::HAlign::LEFT, engine::TextBox::VAlign::TOP);
    box->setColor(1, 1, 1, 1);
    layer->insertProp(box);
    ASSERT_NO_FATAL_FAILURE(capture());
    // The T's bar is its widest row: upright, it lies in the top part of the glyph's rows.
    int top = -1, bottom = -1, widestRow = -1, widest = 0;
    for (int y = 0; y < 768; ++y) {
        int lit = 0;
        // White text on black: a red value above 128 counts the pixel as part of the glyph.
        for (int x = 0; x < 1024; ++x) lit += at(x, y).r > 128;
        if (lit == 0) continue;
        // The first lit row stays as the top, while the bottom moves on to the last one.
        if (top < 0) top = y;
        bottom = y;
        if (lit > widest) {
            widest = lit;
            widestRow = y;
        }
    }
    ASSERT_GE(top, 0) << "no text drawn";
    // World y = 600 is window row 768 - 600 = 168, and window rows count downwards.
    EXPECT_GE(top, 768 - 600) << "text starts inside the box's top edge";
    // Upside down, the bar would lie in the last quarter of the rows instead.
    EXPECT_LT(widestRow, top + (bottom - top) / 4) << "the bar of the T is at the top";
}

// Offscreen nobody presents, so unless each frame is finished the driver keeps queueing them,
// with every texture dropped meanwhile: memory grows with every frame until the process stalls.
TEST_F(OffscreenFixture, OffscreenFramesDoNotPileUp) {
    auto residentMb = [&] { return eng->platform().memoryUse().resident / (1 << 20); };
    auto deck = std::static_pointer_cast<engine::QuadDeck>(rect(0, 0, 512, 256, {1, 1, 1, 1})->deck());
    // As a text box does when its string changes: a new texture, the old one dropped.
    auto newText = [&](int i) {
        SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 512, 256, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(text, nullptr, 0xFF000000u + i);
        deck->setTexture(engine::Texture::fromSurface(text, "text"));
        eng->runFrame();
    };
    for (int i = 0; i < 30; ++i) newText(i);
    double before = residentMb();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 300; ++i) newText(i);
    EXPECT_LT(residentMb() - before, 30) << "300 frames drawn offscreen, each with a new texture";
}

// A loaded texture is on the GPU before anything draws it; one read in the background goes up
// in the first frame after its pixels are ready, and knows its size at once.
TEST_F(OffscreenFixture, TexturesGoUpWhenLoadedNotOnTheirFirstDraw) {
    std::string png = temp("page.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, 0xFF0000FFu);
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);

    engine::Texture now(png);
    ASSERT_TRUE(now.load(true));
    EXPECT_TRUE(now.uploaded());

    engine::Texture background(png);
    ASSERT_TRUE(background.loadInBackground());
    EXPECT_EQ(background.width(), 64);
    EXPECT_EQ(background.height(), 32);
    int frames = 0;
    while (!background.uploaded() && frames < 600) {
        eng->runFrame();
        ++frames;
    }
    EXPECT_TRUE(background.uploaded()) << "after " << frames << " frames";

    // Drawn, it shows its own pixels: red, opaque.
    auto deck = std::make_shared<engine::QuadDeck>();
    deck->setTexture(std::shared_ptr<engine::Texture>(&background, [](engine::Texture*) {}));
    deck->setRect(0, 0, 100, 100);
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(deck);
    layer->insertProp(prop);
    ASSERT_NO_FATAL_FAILURE(capture());
    expectPixel(world(50, 50), {255, 0, 0}, "the background texture");
    layer->removeProp(prop);
}

// Pages whose pixels are ready together go up over several frames, each frame's uploads
// stopping once they reach the budget: three of 0.6 budgets each go up two and one.
TEST_F(OffscreenFixture, ReadyPagesGoUpWithinABudgetAFrame) {
    const int w = 1024, h = static_cast<int>(0.6 * engine::Texture::UPLOAD_BUDGET / (4.0 * w));
    std::vector<std::unique_ptr<engine::Texture>> pages;
    for (int i = 0; i < 3; ++i) {
        std::string png = temp("budget" + std::to_string(i) + ".png");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, nullptr, 0xFF000000u + i);
        ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
        SDL_FreeSurface(s);
        pages.push_back(std::make_unique<engine::Texture>(png));
        ASSERT_TRUE(pages.back()->loadInBackground());
    }
    for (int i = 0; i < 500 && engine::Texture::readyToUpload() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(engine::Texture::readyToUpload(), 3) << "the workers read the pages";
    auto up = [&] {
        return std::count_if(pages.begin(), pages.end(), [](const auto& page) { return page->uploaded(); });
    };
    eng->runFrame();
    EXPECT_EQ(up(), 2);
    eng->runFrame();
    EXPECT_EQ(up(), 3);
}
