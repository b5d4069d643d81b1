// The desktop window: a screen letterboxed into any window, input mapped back onto it, and
// a run that pauses when the window goes to the background.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "config/Screen.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Letterbox.h"
#include "game/DialogController.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Menu.h"
#include "services/AssetService.h"
#include "touches/TouchController.h"

namespace {

// A game drawn into a window of SDL's offscreen driver, so real window events can be sent.
struct DesktopWindowTest : ::testing::Test {
    void start(engine::Vec2 window) {
        documents = std::filesystem::temp_directory_path() / ("ski_window_" + std::to_string(::getpid()));
        std::filesystem::remove_all(documents);
        std::filesystem::create_directories(documents);
        GameOptions o;
        o.headless = true;
        o.renderOffscreen = true;
        o.seed = 7;
        o.bundle = SKI_TEST_BUNDLE;
        o.documents = documents.string() + "/";
        o.window = window;
        game = std::make_unique<Game>(o);
        box = engine::Letterbox::fit({1024, 768}, window);
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(documents);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame();
    }
    GameController& gc() { return game->controller(); }

    void push(Uint32 type, engine::Vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = int(at.x);
            e.button.y = int(at.y);
        }
        SDL_PushEvent(&e);
        frames(1);
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        SDL_PushEvent(&e);
        frames(1);
    }
    // A run with its start screen closed, so it moves.
    void startRun() {
        for (int i = 0; i < 3600 && gc().mode() != "menu"; ++i) frames(1);
        gc().switchMode("game1");
        DialogController& dialogs = *gc().dialogController();
        while (Dialog* current = dialogs.currentDialog()) dialogs.dismissDialog(current);
    }
    // Until the menu's buttons have slid in and answer a press. The wait goes undrawn (the
    // software rasteriser drawing a large window was nearly all of the time); the last frames
    // are drawn, so the window shows the button that is pressed.
    engine::Vec2 playButton() {
        game->engine().setDrawFrames(false);
        for (int i = 0; i < 3600 && gc().mode() != "menu"; ++i) frames(1);
        frames(195);
        game->engine().setDrawFrames(true);
        frames(5);
        auto centre = gc().menu() ? gc().menu()->slotCentre("play_btn_bg") : std::nullopt;
        EXPECT_TRUE(centre);
        return centre.value_or(engine::Vec2{});
    }

    std::filesystem::path documents;
    std::unique_ptr<Game> game;
    engine::Letterbox box;
};

TEST_F(DesktopWindowTest, AClickLandsOnTheButtonItShowsInAnyWindow) {
    for (engine::Vec2 window : {engine::Vec2{1600, 900}, engine::Vec2{1024, 1400}, engine::Vec2{1536, 1152}}) {
        start(window);
        engine::Vec2 play = playButton();
        engine::Vec2 at = box.toWindow(play);
        push(SDL_MOUSEBUTTONDOWN, at);
        push(SDL_MOUSEBUTTONUP, at);
        for (int i = 0; i < 120 && gc().mode() != "game1"; ++i) frames(1);
        EXPECT_EQ(gc().mode(), "game1") << "window " << window.x << "x" << window.y << ", play at " << play.x << ","
                                        << play.y;
        game.reset();
    }
}

TEST_F(DesktopWindowTest, APressInABarTouchesNothing) {
    start({1600, 900});
    engine::Vec2 play = playButton();
    // Left of the picture, level with Play: the point that, unmapped, would be on the screen.
    push(SDL_MOUSEBUTTONDOWN, {120, box.toWindow(play).y});
    EXPECT_EQ(game->touches().openTouches(), 0);
    push(SDL_MOUSEBUTTONUP, {120, box.toWindow(play).y});
    EXPECT_EQ(gc().mode(), "menu");

    // A press on the screen that is dragged into a bar keeps its finger, released there.
    push(SDL_MOUSEBUTTONDOWN, box.toWindow({40, 40}));
    EXPECT_EQ(game->touches().openTouches(), 1);
    push(SDL_MOUSEMOTION, {1550, 450});
    EXPECT_EQ(game->touches().openTouches(), 1);
    push(SDL_MOUSEBUTTONUP, {1550, 450});
    EXPECT_EQ(game->touches().openTouches(), 0);
}

TEST_F(DesktopWindowTest, LosingFocusPausesARunAndItsSoundAtOnce) {
    start({1024, 768});
    startRun();
    frames(60);
    ASSERT_FALSE(gc().currentDialogClass());

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(gc().currentDialogClass(), "PauseScreen");
    EXPECT_TRUE(engine::AudioDevice::suspended());
    frames(60);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(gc().currentDialogClass(), "PauseScreen") << "the player comes back to the pause screen";
    EXPECT_FALSE(engine::AudioDevice::suspended());
    EXPECT_TRUE(gc().dialogController()->queue().empty()) << "one pause screen, not one per event";
}

TEST_F(DesktopWindowTest, AMinimisedWindowDrawsNothingAndPausesTheRun) {
    start({1024, 768});
    startRun();
    frames(10);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(game->engine().platform().shown());
    EXPECT_EQ(gc().currentDialogClass(), "PauseScreen");
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(game->engine().platform().shown());
}

// --device: the device's own screen, scene padding and resolution class, drawn at its size.
TEST_F(DesktopWindowTest, ADeviceShapeRunsWithThatDevicesScreen) {
    struct Case {
        engine::Vec2 view;
        double padding;  // below the 71:40 scene
        const char* resolutionClass;
    };
    const Case cases[] = {
        {{1136, 640}, 640 - 1136 * 40.0 / 71, "DEVICE_MEDIUM"},
        {{2048, 1536}, 1536 - 2048 * 40.0 / 71, "DEVICE_LARGE"},
        {{2732, 2048}, 2048 - 2732 * 40.0 / 71, "DEVICE_LARGE"},
    };
    for (const Case& c : cases) {
        documents = std::filesystem::temp_directory_path() / ("ski_device_" + std::to_string(::getpid()));
        std::filesystem::create_directories(documents);
        GameOptions o;
        o.headless = true;
        o.renderOffscreen = true;
        o.seed = 7;
        o.bundle = SKI_TEST_BUNDLE;
        o.documents = documents.string() + "/";
        o.device = c.view;
        game = std::make_unique<Game>(o);
        EXPECT_EQ(SCREEN_WIDTH, c.view.x);
        EXPECT_EQ(SCREEN_HEIGHT, c.view.y);
        EXPECT_NEAR(SCENE_PADDING, c.padding, 1e-9) << c.view.x;
        EXPECT_EQ(DEVICE_RESOLUTION_CLASS, c.resolutionClass) << c.view.x;
        auto shot = documents / "shot.png";
        ASSERT_TRUE(game->engine().screenshot(shot.string()));
        SDL_Surface* image = IMG_Load(shot.string().c_str());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->w, int(c.view.x));
        EXPECT_EQ(image->h, int(c.view.y));
        SDL_FreeSurface(image);
        game.reset();
    }
    setScreenSize(1024, 768);
}

}  // namespace
