#include "game/GameController.h"

#include <algorithm>
#include <cmath>

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "game/AchTracker.h"
#include "game/Globals.h"
#include "game/LeaderboardService.h"
#include "game/Loading.h"
#include "game/Player.h"
#include "services/AssetService.h"
#include "services/AudioService.h"
#include "touches/TouchController.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("GameController");
    return l;
}

// A loop that waits `frames` frames before every call.
engine::Task frameLoop(long long frames, std::function<void()> call) {
    while (true) {
        co_await engine::waitFrames(frames);
        call();
    }
}

constexpr double BACK_DEBOUNCE = 0.5;
}  // namespace

GameController::GameController() {
    _time = 0;
    _player = std::make_unique<Player>();
    config.audio.sounds_on = _player->getFlag("sounds", true);
    config.audio.music_on = _player->getFlag("music", true);
    _loading = std::make_unique<Loading>();
    switchMode("loading");
}

GameController::~GameController() = default;

void GameController::start() {
    touchController->addTouchReceiver(this);
    _running = true;
    auto& scheduler = engine::Engine::get().scheduler;
    scheduler.start(frameLoop(1, [this] { tick(StepDelta()); }));
    scheduler.start(frameLoop(10, [this] { tickRare(); }));
    scheduler.start(frameLoop(30, [this] { tickMediumRare(); }));
    scheduler.start(frameLoop(300, [this] { tickExtraRare(); }));
}

void GameController::loadAssets() {
    for (const auto& atlas : config.atlases) assetService().loadAtlasMetadata(atlas.path, atlas.strong);
}

void GameController::finishInitializing() {
    _achTracker = std::make_unique<AchTracker>(*_player, _leaderboard.get());
    if (_leaderboard) _leaderboard->signIn();
    _initialized = true;
}

void GameController::tick(double dt) {
    ++_ticks;
    _time += dt;
}

void GameController::tickRare() { ++_ticksRare; }

void GameController::tickMediumRare() { ++_ticksMediumRare; }

void GameController::tickExtraRare() {
    ++_ticksExtraRare;
    if (_achTracker) _achTracker->reportTotal("distance", _distance);
}

void GameController::switchMode(const std::string& mode, bool force) {
    if (_mode && *_mode == mode && !force) return;
    if (_achTracker) _achTracker->saveData();
    endMode();
    _mode = mode;
    startMode();
}

void GameController::endMode() {
    if (!_mode) return;
    if (*_mode == "loading" && _loading) _loading->destroy();
}

void GameController::startMode() {
    ++_modeEntries;
    logger().log("*** Entering mode: " + *_mode);
    if (*_mode == "menu") {
        performAfterDelay(config.game.menu.music_delay, [] {
            if (gameController) gameController->switchMenuMusic();
        });
        for (int n : {31, 33, 35, 37, 39, 41, 61})
            performAfterDelay(n / 30.0, [] { audioService().playSound("mm_animation"); });
        _distance = 0;
        _stopped = false;
    } else if (*_mode == "game1") {
        switchGameplayMusic();
        _distance = 0;
        _destroyed.clear();
        _stopped = false;
    } else if (*_mode == "loading") {
        _loading->start();
    }
    updateRenderTable(*_mode);
}

void GameController::updateRenderTable(std::optional<std::string> mode) {
    std::string m = mode.value_or(_mode.value_or(""));
    std::vector<std::shared_ptr<engine::Layer>> list;
    if (m == "loading" && _loading) list.push_back(_loading->layer());
    logger().log("New render table size: " + std::to_string(list.size()));
    _renderTable = list;
    engine::Engine::get().setRenderList(std::move(list));
}

bool GameController::handleTouch(const TouchPtr& touch) {
    if (DEBUG && isDesktop() && touch->getTouchType() == Touch::TOUCH_DOWN && touch->getScreenPosition().x < 10) {
        logger().log("######### SIMULATING BACK BUTTON");
        backButtonPressed();
    }
    const TouchRoute& route = _touchRoute;
    if (route.dialogs && route.dialogs->handleTouch(touch)) return true;
    // Until loading has built the HUD, nothing but a current screen receives touches.
    if (!route.hud) return false;
    if (route.hud->handleTouch(touch)) return true;
    if (route.tutorial) {
        double shown = engine::Engine::get().clock.deviceTime() - route.tutorial->displayedTime();
        if (route.tutorial->displayed() && shown < config.game.ftue.notap_delay) return true;
        // The tutorial only looks: the same tap goes on to the world.
        route.tutorial->handleTouch(touch);
    }
    if (_mode == "game1" && route.world) return route.world->handleTouch(touch);
    if (_mode == "menu" && route.menu) return route.menu->handleTouch(touch);
    return false;
}

// No screen can be current before the dialog controller exists.
bool GameController::_dialogCurrent() const { return false; }

bool GameController::backButtonPressed() {
    if (_mode == "menu" && !_dialogCurrent()) return false;
    double now = engine::Engine::get().clock.deviceTime();
    double elapsed = now - _lastBackButton;
    _lastBackButton = now;
    if (elapsed < BACK_DEBOUNCE) return true;
    if (_mode == "menu") return false;
    if (_mode == "game1") {
        pause();
        return true;
    }
    return false;
}

void GameController::sessionStart() {
    if (_mode == "game1" && !_dialogCurrent()) pause();
}

// Presents the pause screen once the dialogs exist; until then a run has nothing to show.
void GameController::pause() {}

void GameController::destroyedObstacle(const std::optional<std::string>& name) {
    if (name) ++_destroyed[*name];
}

// Metres are counted only while a world exists; none does until the run is built.
double GameController::distanceInMeters() const { return 0; }

GameController::CompletionData GameController::completionData() const {
    CompletionData data{static_cast<long long>(std::floor(distanceInMeters())), 0, {}};
    for (const auto& [name, count] : _destroyed) data.topObjects.push_back({name, count});
    std::stable_sort(data.topObjects.begin(), data.topObjects.end(),
                     [](const TopObject& a, const TopObject& b) { return a.count > b.count; });
    return data;
}

void GameController::switchMenuMusic() { audioService().switchMusic("menu"); }

void GameController::switchGameplayMusic() {
    audioService().switchMusic(engine::Engine::get().random.next() < 0.5 ? "gameplay1" : "gameplay2");
}
