#include "game/Game.h"

#include <chrono>
#include <filesystem>

#include "common/tools.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/Screen.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Viewport.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/PhotoMode.h"
#include "game/Player.h"
#include "services/AssetService.h"
#include "services/AudioService.h"
#include "services/SaveFolder.h"
#include "services/TouchInputService.h"
#include "touches/Touch.h"
#include "touches/TouchController.h"

GameController* gameController = nullptr;
TouchController* touchController = nullptr;
engine::Viewport* MAIN_VIEWPORT = nullptr;

namespace {
// Installed, the program lies in <prefix>/games (or bin) and the bundle in the data folder.
constexpr const char* INSTALLED_BUNDLE = "../share/ski/Bundle/";

// A relative bundle path is taken from the executable's folder, so the game finds its
// bundle from any working directory, in the build tree or installed.
std::string resolveBundlePath(const std::string& configured, const std::string& basePath) {
    if (configured.empty() || configured.front() == '/' || basePath.empty()) return configured;
    std::error_code error;
    if (!std::filesystem::is_directory(basePath + configured, error) &&
        std::filesystem::is_directory(basePath + INSTALLED_BUNDLE, error))
        return basePath + INSTALLED_BUNDLE;
    return basePath + configured;
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// The record's folder: the one asked for; else in a window the per-user folder, which adopts
// a record left in the configured folder; headless runs keep the configured folder, so
// automation never touches a player's own record.
std::string documentsPath(const GameOptions& options, const std::string& configured, engine::Platform& platform) {
    if (options.documents) return withSlash(*options.documents);
    std::string pref = options.headless ? "" : platform.prefPath();
    if (pref.empty()) return configured;
    SaveFolder::adoptRecord(configured, pref, Player::FILE_NAME);
    return pref;
}
}  // namespace

Game::Game(const GameOptions& options) {
    engine::PlatformOptions platform;
    platform.headless = options.headless;
    platform.renderOffscreen = options.renderOffscreen;
    platform.reportFps = options.reportFps;
    if (options.device) {
        platform.width = static_cast<int>(options.device->x);
        platform.height = static_cast<int>(options.device->y);
    }
    if (options.window) {
        platform.windowWidth = static_cast<int>(options.window->x);
        platform.windowHeight = static_cast<int>(options.window->y);
    }
    platform.fullscreen = options.fullscreen;
    _engine = std::make_unique<engine::Engine>(platform);
    _engine->clock.setSimulated(options.headless || options.fixedStep || options.steppedClock);
    if (!options.headless && !options.fixedStep && options.steppedClock)
        _engine->clock.setStepSource(engine::Clock::realTime());
    engine::AudioDevice::mute(options.mute, options.mute || options.noMusic);

    // Seed from the clock in whole seconds, then throw the first number away.
    _engine->random.seed(options.seed.value_or(static_cast<uint64_t>(getCurrentUnixTime())));
    _engine->random.next();

    setScreenSize(1024, 768);
    applyDebugFlags();

    auto& pf = _engine->platform();
    if (isDesktop()) {
        // A device's shape on the desktop: its screen, with the desktop's paths.
        if (options.device) setScreenSize(options.device->x, options.device->y);
        loadConfigModule();
        config.loadConfiguration("desktop");
    } else {
        engine::Vec2 view = pf.viewSize();
        setScreenSize(view.x, view.y);
        setPlatformDocumentsDirectory(pf.documentsDir().empty() ? std::nullopt
                                                                : std::optional<std::string>(pf.documentsDir()));
        loadConfigModule();
        config.loadConfiguration("development");
    }
    config.client.bundle_path = options.bundle
                                    ? withSlash(*options.bundle)
                                    : resolveBundlePath(config.client.bundle_path.value_or(""), pf.basePath());
    config.client.documents_path = documentsPath(options, config.client.documents_path.value_or("./"), pf);
    if (options.beforeStart) options.beforeStart();

    AssetService::create().initObject();
    assetService().requireFonts();
    AudioService::create(assetService()).initObject();
    _touchController = std::make_unique<TouchController>();
    touchController = _touchController.get();
    touchController->initObject();
    touchController->setGate([this](int type, int id, engine::Vec2 position, int tapCount) {
        InputEvent event;
        event.type = type;
        event.id = id;
        event.position = position;
        event.tapCount = tapCount;
        // In photo mode a touch only brings the pause screen back: nothing of it is pressed unseen.
        if (_photoMode && _photoMode->active()) {
            if (type == Touch::TOUCH_DOWN) _photoMode->leave();
            return false;
        }
        return !_gate || _gate(event);
    });
    TouchInputService::get().initTouchListener(touchController, options.headless || pf.hasPointer(),
                                               [&pf](int key) { return pf.isKeyDown(key); });
    _engine->setInputListener(&TouchInputService::get());

    pf.openWindow();
    _viewport = std::make_unique<engine::Viewport>();
    _viewport->setSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    _viewport->setScale(SCREEN_WIDTH, SCREEN_HEIGHT);
    MAIN_VIEWPORT = _viewport.get();

    assetService().determineDeviceResolutionClass();
    startFrameClock();

    _controller = std::make_unique<GameController>();
    gameController = _controller.get();
    _controller->start();
    _photoMode = std::make_unique<PhotoMode>(*this);

    // A session's end pauses a run at once, as its start does on a device back from the
    // background: the pause screen is up when the player returns.
    auto app = [this](InputEvent::Kind kind) {
        InputEvent event;
        event.kind = kind;
        return input(event);
    };
    TouchInputService::get().setAppListeners([app] { return app(InputEvent::Kind::BACK); },
                                             [app] { app(InputEvent::Kind::SESSION_START); },
                                             [app] { app(InputEvent::Kind::SESSION_END); });
}

Game::~Game() {
    // Threads and delayed calls may still refer to the controller: drop them first.
    _engine->scheduler.clear();
    _engine->tweens.clear();
    _engine->setRenderList({});
    TouchInputService::get().reset();
    _photoMode.reset();
    _controller.reset();
    gameController = nullptr;
    _touchController->destroyObject();
    _touchController.reset();
    touchController = nullptr;
    AudioService::destroy();
    AssetService::destroy();
    MAIN_VIEWPORT = nullptr;
    _viewport.reset();
    _engine.reset();
}

bool Game::input(const InputEvent& event) {
    // Back in photo mode brings the pause screen back, before a recording sees it, as a touch does.
    if (event.kind == InputEvent::Kind::BACK && _photoMode && _photoMode->active()) {
        _photoMode->leave();
        return true;
    }
    // A refused back button counts as handled, so it never closes the window.
    if (_gate && !_gate(event)) return true;
    return deliver(event);
}

bool Game::deliver(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::TOUCH:
            _touchController->deliver(event.type, event.id, event.position, event.tapCount);
            return true;
        case InputEvent::Kind::BACK:
            return _controller->backButtonPressed();
        case InputEvent::Kind::SESSION_START:
        case InputEvent::Kind::SESSION_END:
            // A session's end pauses a run at once, as its start does on a device back from the
            // background: the pause screen is up when the player returns.
            _controller->sessionStart();
            return true;
        case InputEvent::Kind::SWITCH_MODE:
            _controller->switchMode(event.mode, event.force);
            return true;
    }
    return false;
}

void Game::setReplayInput(std::function<void(bool)> input) {
    _replayInput = std::move(input);
    if (!_replayInput) {
        _engine->setPhaseOneInput(nullptr);
        return;
    }
    _engine->setPhaseOneInput([this] { _replayInput(true); });
}

bool Game::frame() {
    if (!_engine->options().headless) _photoMode->pollKeys();
    if (_beforeFrame) _beforeFrame();
    if (_replayInput) _replayInput(false);
    bool more = _engine->runFrame();
    if (_afterFrame) _afterFrame();
    return more;
}

void Game::run(std::optional<long long> frames) {
    // Without `frames` only a false from frame() ends the loop; with 0 no frame runs.
    for (long long i = 0; !frames || i < *frames; ++i)
        if (!frame()) break;
}
