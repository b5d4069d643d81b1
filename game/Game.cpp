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
#include "services/AssetService.h"
#include "services/AudioService.h"
#include "services/TouchInputService.h"
#include "touches/TouchController.h"

GameController* gameController = nullptr;
TouchController* touchController = nullptr;
engine::Viewport* MAIN_VIEWPORT = nullptr;

namespace {
// A relative bundle path is taken from the executable's folder, so the game finds its
// bundle from any working directory.
std::string resolveBundlePath(const std::string& configured, const std::string& basePath) {
    if (configured.empty() || configured.front() == '/' || basePath.empty()) return configured;
    return basePath + configured;
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

Game::Game(const GameOptions& options) {
    engine::PlatformOptions platform;
    platform.headless = options.headless;
    platform.renderOffscreen = options.renderOffscreen;
    _engine = std::make_unique<engine::Engine>(platform);
    _engine->clock.setSimulated(options.headless);

    // Seed from the clock in whole seconds, then throw the first number away.
    _engine->random.seed(options.seed.value_or(static_cast<uint64_t>(getCurrentUnixTime())));
    _engine->random.next();

    setScreenSize(1024, 768);
    applyDebugFlags();

    auto& pf = _engine->platform();
    if (isDesktop()) {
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
    if (options.documents) config.client.documents_path = withSlash(*options.documents);

    AssetService::create().initObject();
    assetService().requireFonts();
    AudioService::create(assetService()).initObject();
    _touchController = std::make_unique<TouchController>();
    touchController = _touchController.get();
    touchController->initObject();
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

    TouchInputService::get().setAppListeners([] { return gameController && gameController->backButtonPressed(); },
                                             [] {
                                                 if (gameController) gameController->sessionStart();
                                             });
}

Game::~Game() {
    // Threads and delayed calls may still refer to the controller: drop them first.
    _engine->scheduler.clear();
    _engine->tweens.clear();
    _engine->setRenderList({});
    TouchInputService::get().reset();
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

bool Game::frame() {
    if (_beforeFrame) _beforeFrame();
    return _engine->runFrame();
}

void Game::run(std::optional<long long> frames) {
    for (long long i = 0; !frames || i < *frames; ++i)
        if (!frame()) break;
}
