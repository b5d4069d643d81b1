#include "game/GameController.h"

#include <algorithm>

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "game/AchTracker.h"
#include "game/Competitor.h"
#include "game/DialogController.h"
#include "game/Ftue.h"
#include "game/Globals.h"
#include "game/Hud.h"
#include "game/LeaderboardService.h"
#include "game/Loading.h"
#include "game/Menu.h"
#include "game/Player.h"
#include "game/RunRules.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/dialogs/CharityScreen.h"
#include "game/dialogs/ContentScreen.h"
#include "game/dialogs/CreditsScreen.h"
#include "game/dialogs/Dialog.h"
#include "game/dialogs/EnergyScreen.h"
#include "game/dialogs/PauseScreen.h"
#include "game/dialogs/StartScreen.h"
#include "game/dialogs/WinScreen.h"
#include "game/objects/GameObject.h"
#include "game/objects/Obstacle.h"
#include "game/skeletons/AchievementToast.h"
#include "game/skeletons/SkeletonObject.h"
#include "services/AssetService.h"
#include "services/AudioService.h"
#include "skeleton/Skeleton.h"
#include "touches/TouchController.h"

namespace {
// The logger is looked up on the first call and the reference kept for later ones.
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("GameController");
    return l;
}

// A loop that waits `frames` frames before every call.
engine::Task frameLoop(long long frames, std::function<void()> call) {
    // The first call comes after the first wait, not at once. `call` is a coroutine parameter, so
    // it lives in the coroutine's frame for as long as the loop does.
    while (true) {
        co_await engine::waitFrames(frames);
        call();
    }
}

constexpr double BACK_DEBOUNCE = 0.5;
// Skeletons of each track object kind built during loading: as many as the pool keeps idle,
// more than the largest crowd of one kind that long runs meet (nine), so no run builds one.
constexpr int SKELETONS_AHEAD = static_cast<int>(AssetService::POOL_IDLE_LIMIT);

// Turns design units from the configuration into the units used on the current screen.
double u(double designUnits) { return config.size.unpack(designUnits); }
}  // namespace

void performInMode(double delay, std::function<void()> fn) {
    if (!gameController) {
        performAfterDelay(delay, std::move(fn));
        return;
    }
    performAfterDelay(delay,
                      engine::guarded(gameController->modeEntry(), [fn = std::move(fn)](GameController&) { fn(); }));
}

GameController::GameController() : _rules(std::make_unique<RunRules>(*this)) {
    _time = 0;
    _player = std::make_unique<Player>();
    config.audio.sounds_on = _player->getFlag("sounds", true);
    config.audio.music_on = _player->getFlag("music", true);
    _dialogController = std::make_unique<DialogController>();
    _dialogController->start();
    _touchRoute.dialogs = _dialogController.get();
    _registerScreens();
    _loading = std::make_unique<Loading>();
    switchMode("loading");
}

GameController::~GameController() = default;

// The loops capture `this`, so the scheduler must be cleared before the controller is destroyed,
// as Game's destructor does. At 60 frames a second they would run 60, 6, 2 and 0.2 times a second.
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
    // A fill of the world builds all its track objects within one frame, and a racer comes
    // in within one: their skeletons are built and posed here and wait in the pool.
    for (const auto& [name, kind] : config.game.objects)
        if (kind.spine) _poolSkeletons(kind.spine->file, kind.spine->scale, SKELETONS_AHEAD);
    for (const auto& racer : config.game.competitors) _poolSkeletons(racer.spine, racer.scale, 1);
    _readSkeletonFiles();
}

void GameController::_readSkeletonFiles() {
    // Everything else made of a skeleton: a screen, a chaser or a medal that comes up in the
    // middle of a run builds on setup data read here, instead of parsing its file then.
    auto read = [](const std::string& file, double scale) {
        if (!file.empty()) assetService().skeletonData(file, u(scale));
    };
    const DialogsConfig& dialogs = config.game.dialogs;
    for (const DialogSettings* screen : dialogs.screens()) read(screen->spine, screen->scale);
    const SkierConfig& skier = config.game.skier;
    read(skier.spine, skier.scale);
    read(skier.spine_ffwd, skier.scale);
    read(config.game.coach.spine, config.game.coach.scale);
    // The small skeleton objects come and go in a run: one of each, built and posed here,
    // waits in the pool (a toast's picture is its own, so one for every achievement; two of
    // each chaser and of the magnet sign, as the ones going may still be there while the next
    // come). All are alive at once first, so that every one of them stays in the pool.
    std::vector<const SkeletonObjectSettings*> objects{&skier.magnet_indicator, &skier.magnet_indicator};
    for (const auto& [kind, chaser] : skier.chaser_types) objects.insert(objects.end(), 2, &chaser);
    for (const auto& [kind, medal] : config.game.hud.medals) objects.push_back(&medal);
    for (const auto& [kind, shot] : config.game.hud.medal_shots) objects.push_back(&shot);
    std::vector<std::shared_ptr<SkeletonObject>> built;
    for (const SkeletonObjectSettings* object : objects)
        if (!object->spine.file.empty()) built.push_back(std::make_shared<SkeletonObject>(nullptr, *object));
    if (!config.game.hud.achievement_toast.spine.file.empty())
        for (const auto& [id, row] : config.game.achievements)
            built.push_back(std::make_shared<AchievementToast>(nullptr, id));
    for (const auto& object : built) object->destroy();
}

void GameController::_poolSkeletons(const std::string& file, double scale, int count) {
    // Everything is built before the first skeleton is queued, so no request in this loop can be
    // met by one that the loop itself has just put in the pool.
    std::vector<std::shared_ptr<spine::Skeleton>> built;
    for (int i = 0; i < count; ++i) {
        auto skeleton = assetService().spineSkeleton(file, nullptr, {.scale = u(scale)});
        // A failed build ends the loop, but the skeletons made so far are still queued.
        if (!skeleton) break;
        skeleton->updateWorldTransform();
        built.push_back(skeleton);
    }
    for (const auto& skeleton : built) {
        skeleton->removeFromLayer();
        assetService().queueSkeleton(skeleton);
    }
}

void GameController::finishInitializing() {
    _achTracker = std::make_unique<AchTracker>(*_player, _leaderboard.get());
    _skier = std::make_unique<Skier>(this);
    _skier->zoomIn(false);
    _competitor = std::make_unique<Competitor>(this);
    _ftue = std::make_unique<Ftue>();
    _touchRoute.tutorial = _ftue.get();
    _hud = std::make_unique<Hud>();
    _hud->start();
    _touchRoute.hud = _hud.get();
    _achTracker->setToastHandler([this](const std::string& id, const AchievementRow&) { _hud->showToast(id); });
    _menu = std::make_unique<Menu>(this);
    _touchRoute.menu = _menu.get();
    if (_leaderboard) _leaderboard->signIn();
    _initialized = true;
}

void GameController::tick(double dt) {
    ++_ticks;
    _time += dt;
    double step = _rules->advance(dt);
    if (_world) _world->move(step);
}

void GameController::tickRare() {
    ++_ticksRare;
    if (!_world) return;
    _rules->checkSkierObstacles();
    _rules->checkObjectActivations();
    _rules->checkObjectFTUE();
    if (_world->magnetEnabled()) _rules->checkSkierCoins();
    // A check may have ended the run and dropped the world.
    if (_world) _world->startObjects();
}

void GameController::tickMediumRare() {
    ++_ticksMediumRare;
    if (_world) _world->updateSkierSkin();
}

void GameController::tickExtraRare() {
    ++_ticksExtraRare;
    if (_achTracker) _achTracker->reportTotal("distance", _rules->distance());
}

void GameController::switchMode(const std::string& mode, bool force) {
    if (_mode && *_mode == mode && !force) return;
    if (_achTracker) _achTracker->saveData();
    endMode();
    // What the old mode left behind goes with it: its delayed steps, its screens (current or
    // covered) and its hint, however young.
    _modeEntry.renew();
    _dialogController->closeAll();
    _requestedScreen.reset();
    if (_ftue) _ftue->clear();
    _mode = mode;
    startMode();
}

void GameController::endMode() {
    if (!_mode) return;
    if (*_mode == "menu") {
        if (_menu) _menu->stop();
        if (_skier) _skier->zoomOut(true);
    } else if (*_mode == "game1") {
        _rules->leaveRun();
        if (_skier) _skier->leaveRun();
        if (_hud) _hud->hideGameHud();
    } else if (*_mode == "loading" && _loading) {
        _loading->destroy();
    }
}

void GameController::_buildWorld(bool demo) {
    // The old world is stopped explicitly, because releasing the pointer may not destroy it:
    // checkSkierObstacles can hold a copy at that moment.
    if (_world) _world->stop();
    _world = std::make_shared<World>(this, demo, !demo);
    // The route holds a plain pointer, so it has to change together with _world or touches would
    // reach a world that may be gone. firstEnv runs once both point to the new one.
    _touchRoute.world = _world.get();
    _world->firstEnv();
}

void GameController::startMode() {
    ++_modeEntries;
    logger().log("*** Entering mode: " + *_mode);
    if (*_mode == "menu") {
        _buildWorld(true);
        if (_skier) {
            _skier->selectHat();
            _skier->hideChasers();
        }
        performInMode(config.game.menu.music_delay, [] { gameController->switchMenuMusic(); });
        for (int n : {31, 33, 35, 37, 39, 41, 61})
            performInMode(n / 30.0, [] { audioService().playSound("mm_animation"); });
        _rules->enterMenu();
        if (_skier) {
            _skier->zoomIn(true);
            _skier->reset();
            _skier->start();
        }
        if (_menu) _menu->start();
    } else if (*_mode == "game1") {
        _buildWorld(false);
        switchGameplayMusic();
        // The run stands still until the player closes the start screen.
        presentScreen("StartScreen");
        _rules->enterRun();
        if (_skier) {
            _skier->newChasers();
            _skier->selectHat();
            _skier->reset();
            _skier->start();
        }
        if (_hud) _hud->showGameHud();
    } else if (*_mode == "loading") {
        _loading->start();
    }
    updateRenderTable(*_mode);
}

void GameController::updateRenderTable(std::optional<std::string> mode) {
    std::string m = mode.value_or(_mode.value_or(""));
    std::vector<std::shared_ptr<engine::Layer>> list;
    if (_world && _skier && _competitor) {
        std::vector<OrderedLayer> layers = _world->getParallaxLayers();
        layers.push_back({Skier::ORDER, _skier->layer});
        layers.push_back({_competitor->order, _competitor->layer});
        std::stable_sort(layers.begin(), layers.end(),
                         [](const OrderedLayer& a, const OrderedLayer& b) { return a.order < b.order; });
        list.reserve(layers.size() + 3);
        for (auto& layer : layers) list.push_back(std::move(layer.layer));
    }
    if (m == "game1" && _hud) list.push_back(_hud->layer);
    if (m == "game1" && _ftue) list.push_back(_ftue->layer());
    if (m == "menu" && _menu) list.push_back(_menu->layer());
    if (m == "menu" && _hud) list.push_back(_hud->layer);
    if (m == "loading" && _loading) list.push_back(_loading->layer());
    if (m == "game1" || m == "menu") list.push_back(_dialogController->layer);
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
    // Until loading has ended, nothing but a current screen receives touches.
    if (!_initialized) return false;
    if (route.hud && route.hud->handleTouch(touch)) return true;
    if (route.tutorial) {
        // Compared with the sum, so that a touch at exactly the delay's end counts.
        double now = engine::Engine::get().clock.deviceTime();
        if (route.tutorial->displayed() && now < route.tutorial->displayedTime() + config.game.ftue.notap_delay)
            return true;
        // The tutorial only looks: the same tap goes on to the world.
        route.tutorial->handleTouch(touch);
    }
    if (_mode == "game1" && route.world) return route.world->handleTouch(touch);
    if (_mode == "menu" && route.menu) return route.menu->handleTouch(touch);
    return false;
}

bool GameController::_dialogCurrent() const { return currentDialogClass().has_value(); }

std::optional<std::string> GameController::currentDialogClass() const {
    if (Dialog* dialog = _dialogController ? _dialogController->currentDialog() : nullptr) return dialog->className();
    return _requestedScreen;
}

bool GameController::backButtonPressed() {
    // In the bare menu the press is reported as unhandled before the debounce, and its time is not
    // recorded.
    if (_mode == "menu" && !_dialogCurrent()) return false;
    double now = engine::Engine::get().clock.deviceTime();
    double elapsed = now - _lastBackButton;
    _lastBackButton = now;
    if (elapsed < BACK_DEBOUNCE) return true;
    if (Dialog* dialog = _dialogController->currentDialog()) {
        dialog->backAction();
        return true;
    }
    // Reached in the menu when a screen has been requested but no dialog is up.
    if (_mode == "menu") return false;
    if (_mode == "game1") {
        pause();
        return true;
    }
    return false;
}

void GameController::sessionStart() {
    // An open dialog already holds the run still, so no pause screen is stacked on top of it.
    if (_mode == "game1" && !_dialogCurrent()) pause();
}

// Presents the pause screen once the dialogs exist; until then a run has nothing to show.
// A halted run is already still, and the energy or result screen is on its way.
void GameController::pause() {
    if (_rules->stopped()) return;
    presentScreen("PauseScreen");
}

void GameController::_registerScreens() {
    DialogController& dialogs = *_dialogController;
    setScreenBuilder("PauseScreen", [&dialogs] { std::make_shared<PauseScreen>(dialogs)->present(); });
    setScreenBuilder("StartScreen", [&dialogs] { std::make_shared<StartScreen>(dialogs)->present(); });
    setScreenBuilder("EnergyScreen", [&dialogs] { std::make_shared<EnergyScreen>(dialogs)->present(); });
    setScreenBuilder("WinScreen",
                     [this, &dialogs] { std::make_shared<WinScreen>(dialogs, _rules->completionData())->present(); });
    setScreenBuilder("ContentScreen", [&dialogs] { std::make_shared<ContentScreen>(dialogs)->present(); });
    setScreenBuilder("CharityScreen", [&dialogs] { std::make_shared<CharityScreen>(dialogs)->present(); });
    setScreenBuilder("CreditsScreen", [&dialogs] { std::make_shared<CreditsScreen>(dialogs)->present(); });
}

void GameController::enterContent() { presentScreen("ContentScreen"); }

void GameController::enterCharity() { presentScreen("CharityScreen"); }

void GameController::enterCredits() { presentScreen("CreditsScreen"); }

void GameController::switchMenuMusic() { audioService().switchMusic("menu"); }

void GameController::switchGameplayMusic() {
    // The draw uses the engine's seeded generator, so it also moves on the sequence that other
    // random choices take from.
    audioService().switchMusic(engine::Engine::get().random.next() < 0.5 ? "gameplay1" : "gameplay2");
}

void GameController::setLeaderboard(std::unique_ptr<LeaderboardService> service) { _leaderboard = std::move(service); }

void GameController::setScreenBuilder(const std::string& className, ScreenBuilder build) {
    // Registering a name again replaces its earlier builder.
    _screenBuilders[className] = std::move(build);
}

void GameController::presentScreen(const std::string& className) {
    auto builder = _screenBuilders.find(className);
    if (builder != _screenBuilders.end()) {
        builder->second();
        return;
    }
    // With no builder the name is merely remembered. currentDialogClass then reports it as current
    // when no dialog is up, which holds the run still.
    _requestedScreen = className;
}
