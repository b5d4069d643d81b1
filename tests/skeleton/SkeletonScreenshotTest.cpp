/*
 * Renders a posed skeleton through the real offscreen renderer and checks colours in the resulting
 * picture. An animation is applied at a fixed time, the layer is drawn, and the screenshot goes to
 * a temporary folder and comes back through SDL_image. pixelAt then samples it at points given
 * relative to the root node. The pose has to be applied and the world transforms updated before
 * the draw, and the screenshot is taken before present.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TempFolder.h"
#include "TestLoader.h"
#include "engine/platform/Platform.h"
#include "engine/scene/RenderTarget.h"
#include "skeleton/runtime.h"

using namespace spine;

namespace {

const std::string DATA_DIR = std::string(SKI_TEST_SOURCE) + "/tests/skeleton/data/";
const char* FONT = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
constexpr int W = 320;
constexpr int H = 240;
// Where the skeleton's root node stands, in world units (y up).
constexpr double ROOT_X = 160;
constexpr double ROOT_Y = 60;

struct Rgb {
    int r, g, b;
};

// Turns a point relative to the root node, y up, into an image position, y down: (0, 100) becomes
// x = 160, y = 240 - (60 + 100) = 80. The point must land inside the 320 by 240 image, since the
// address is computed straight from it.
Rgb pixelAt(SDL_Surface* image, double editorX, double editorY) {
    int x = static_cast<int>(std::lround(ROOT_X + editorX));
    int y = static_cast<int>(std::lround(H - (ROOT_Y + editorY)));
    const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * image->format->BytesPerPixel;
    Uint32 value = 0;
    // Copies only the bytes this pixel has; value starts at zero so the remaining ones stay clear.
    std::memcpy(&value, p, image->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, image->format, &r, &g, &b);
    return {r, g, b};
}

}  // namespace

// The lantern half-way through its swing: the arm turned up by 15 degrees, the additive glow
// at alpha 96 over the lamp, and the name text under the ground.
TEST(SkeletonScreenshot, ALanternMidSwingWithTextAndAdditiveGlow) {
    engine::PlatformOptions options;
    options.headless = true;
    options.renderOffscreen = true;
    options.width = W;
    options.height = H;
    auto platform = engine::Platform::create(options);
    if (!platform->openWindow() || !platform->rendering()) GTEST_SKIP() << "no offscreen renderer";

    engine::Viewport viewport;
    viewport.setSize(W, H);
    // Scale equal to size makes one world unit one pixel, which pixelAt relies on.
    viewport.setScale(W, H);
    auto layer = std::make_shared<engine::Layer>();
    layer->setViewport(&viewport);

    auto data = SkeletonJson(std::make_shared<TestLoader>()).readSkeletonDataFile("lantern.json", DATA_DIR);
    auto skeleton = std::make_shared<Skeleton>(data);
    skeleton->flipY = true;
    skeleton->options.strings["NAME"] = "LANTERN";
    skeleton->options.font = FONT;
    skeleton->addToLayer(layer);
    skeleton->prop->setLoc(ROOT_X, ROOT_Y);
    AnimationState state(std::make_shared<AnimationStateData>(data));
    state.setAnimation("swing", true);
    state.update(2.5);
    state.apply(*skeleton);
    skeleton->updateWorldTransform();
    // The lamp's direction further down uses this same -75 degrees, so a wrong pose stops the test
    // here instead of showing up as a puzzling colour.
    ASSERT_NEAR(skeleton->bones[2].rotation, -75, 1e-9);

    layer->draw(platform->beginDraw());
    TempFolder folder;
    const std::string path = folder.file("skeleton_lantern.png");
    ASSERT_TRUE(platform->screenshot(path));
    platform->present();

    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    ASSERT_EQ(image->w, W);

    Rgb post = pixelAt(image, 0, 100);
    EXPECT_NEAR(post.r, 90, 3);
    EXPECT_NEAR(post.g, 70, 3);
    EXPECT_NEAR(post.b, 50, 3);

    // 20 units along the arm's bone, turned to 15 degrees; where an unturned arm would be
    // there is only background or glow.
    const double c = std::cos(15 * M_PI / 180), s = std::sin(15 * M_PI / 180);
    // With cos 15 = 0.966 and sin 15 = 0.259 this is (19.3, 165.2), which is image pixel (179,
    // 15).
    Rgb arm = pixelAt(image, 20 * c, 160 + 20 * s);
    EXPECT_NEAR(arm.r, 122, 3);
    EXPECT_NEAR(arm.g, 96, 3);
    Rgb unturned = pixelAt(image, 35, 160);
    // At 35 units out the turned arm is about 9 units higher (35 * tan 15), so this point has to
    // differ clearly from the arm's colour.
    EXPECT_GT(std::abs(unturned.r - 122) + std::abs(unturned.g - 96), 30);

    // The glow alone over the black background, then added onto the lamp.
    const double lampX = 70 * c, lampY = 160 + 70 * s;
    const double dx = std::cos(-75 * M_PI / 180), dy = std::sin(-75 * M_PI / 180);
    // Sideways of the lamp by 25 units: additive blending over black leaves just the glow's own
    // contribution.
    Rgb glow = pixelAt(image, lampX + 16 * dx + 25, lampY + 16 * dy);
    EXPECT_NEAR(glow.r, 96, 6);
    EXPECT_NEAR(glow.g, 58, 6);
    EXPECT_NEAR(glow.b, 23, 6);
    Rgb lamp = pixelAt(image, lampX + 14 * dx, lampY + 14 * dy);
    // Additive blending stops at 255, so red can be compared exactly.
    EXPECT_EQ(lamp.r, 255);
    EXPECT_GT(lamp.g, 193 + 40);

    int bright = 0;
    // Covers image rows 198 to 218. Counting bright pixels avoids depending on the exact shape and
    // smoothed edges of the letters.
    for (double x = -60; x <= 60; x += 1)
        for (double y = -38; y <= -18; y += 1) {
            Rgb p = pixelAt(image, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
        }
    EXPECT_GT(bright, 50) << "the text slot shows its string";
    SDL_FreeSurface(image);
}
