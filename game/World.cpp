/*
 * Scrolls the course past the skier and decides which scenery layers exist at any moment. Each
 * call of move adds its step to offset, from which layer fills, object builds, clearing and
 * environment changes are all worked out. An environment change runs through setEnv, which swaps
 * layers, then sets their spawn flag, fills them and has the render table rebuilt, in that order.
 * Layers likely to be needed next are made in spare frames and collected by addParallax at the
 * switch. Objects start separately through startObjects, and pickups and powerups leave their
 * effects in fields read elsewhere.
 */
#include "game/World.h"

#include <algorithm>

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "engine/core/Guard.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transform.h"
#include "game/AchTracker.h"
#include "game/Competitor.h"
#include "game/Ftue.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Hud.h"
#include "game/Parallax.h"
#include "game/RunRules.h"
#include "game/Skier.h"
#include "game/objects/GameObject.h"
#include "services/AssetService.h"
#include "services/AudioService.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("World");
    return l;
}

// Converts the configuration's design units to pixels. offset, envOffset, ends and SCREEN_WIDTH
// are already pixels, so a configured length must pass through here before it is added to or
// compared with them.
double u(double designUnits) { return config.size.unpack(designUnits); }

std::string nameOrDash(const std::optional<std::string>& name) { return name ? *name : "-"; }

std::optional<std::string> resolved(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    return layerEnvName(*name);
}

// Hint arrows per obstacle name: new players see more of them.
int hintsLimitForRunsStarted(double runsStarted) {
    // With 0 runs started the limit is 3, with 1 or 2 it is 2, and from 3 on it is 1. A world
    // without a tracker counts as 0 runs and gets 3.
    if (runsStarted < 1) return 3;
    if (runsStarted < 3) return 2;
    return 1;
}

void playCheer() { audioService().playSound(engine::Engine::get().random.next() < 0.5 ? "cool" : "nice"); }

// The magnet's clock: the scheduler's, whose delayed call ends the sign.
const engine::Scheduler& scheduler() { return engine::Engine::get().scheduler; }
}  // namespace

// The controller may be null, so its parts are fetched with a check here and throughout. Outside a
// demo, the images of the objects an airport can spawn are requested now and the results kept in
// _airportImages, so that placing an airport in mid-run need not wait for them. A demo skips this
// because move returns before it would place one.
World::World(GameController* gameController, bool demo, bool activeObjects)
    : gameController(gameController), demo(demo), activeObjects(activeObjects) {
    AchTracker* tracker = gameController ? gameController->achTracker() : nullptr;
    ftueHintsLimit = hintsLimitForRunsStarted(tracker ? tracker->getValue("start") : 0);
    if (Hud* hud = gameController ? gameController->hud() : nullptr) hud->resetMedals();
    if (!demo)
        for (const LayerDescription& d : config.game.parallaxes) {
            if (!d.namesEnv("airport") || !d.object_distribution) continue;
            for (const SpawnRow& row : *d.object_distribution)
                for (const std::string& kind : row.objects)
                    if (const ObjectKind* k = config.game.object(kind))
                        for (const auto& [state, image] : k->images)
                            _airportImages.push_back(assetService().readImageAhead(image));
        }
}

World::~World() = default;

void World::firstEnv() { setEnv(config.game.first_env); }

// envOffset and airportOnRight are reset before setEnv, so the new environment's distances count
// from the current offset and its own airport step can happen again. An environment missing from
// the table changes nothing.
void World::nextEnv() {
    const EnvEntry* entry = config.game.env(env);
    if (!entry) return;
    std::string next = entry->next;
    airportOnRight = false;
    envOffset = offset;
    setEnv(next);
}

// Naming the current environment is a no-op, so an environment that follows itself keeps its
// layers. On the first call env is empty and the old name stays unset, which makes swapEnv show
// the new layers without a fade.
void World::setEnv(const std::string& name) {
    if (name == env) return;
    std::optional<std::string> old;
    if (!env.empty()) old = env;
    env = name;
    swapEnv(old, name);
    // What was made ahead and not placed is of no use now.
    _prepared.clear();
    _preparedFor.clear();
    updateSkierSkin();
    // Must come after swapEnv has added the layers and before extend fills them, since the flag is
    // held by each layer.
    setSpawnActiveObjects(activeObjects);
    extend();
    _rebuildRenderList();
}

// Fades out the layers that belong only to the old environment and adds the missing ones of the
// new. Layers naming both stay untouched. With no new name, as on entering an airport, the old
// layers go and nothing is added, because addAirportOnRight has already placed the airport's.
void World::swapEnv(const std::optional<std::string>& oldName, const std::optional<std::string>& newName) {
    logger().log("Env switch " + nameOrDash(oldName) + " -> " + nameOrDash(newName));
    std::optional<std::string> oldEnv = resolved(oldName), newEnv = resolved(newName);
    logger().log("resolved " + nameOrDash(oldEnv) + " -> " + nameOrDash(newEnv));

    double left = offset;
    // During the fast start the change is immediate.
    double fade = fastForwarding ? 0 : config.game.env_fade_duration;
    // The callbacks hold the world and the layer weakly: a fade may end after the world is gone,
    // and a layer must not be kept alive by its own callback.
    std::weak_ptr<World> self = weak_from_this();
    // A layer that has faded out stops and leaves the world.
    auto dropWhenFaded = [self](const std::shared_ptr<Parallax>& parallax) {
        return engine::guarded(std::weak_ptr<Parallax>(parallax), [self](Parallax& faded) {
            faded.stop();
            if (auto world = self.lock()) world->_removeParallax(faded.shared_from_this());
        });
    };

    if (oldEnv) {
        // Loops over a copy, since the callback of a finished fade erases from parallaxes.
        for (const auto& parallax : std::vector(parallaxes)) {
            const LayerDescription& d = *parallax->settings;
            // A layer for environments A and B stays on a change from A to B, but leaves on a
            // change from A to C or to none. A layer naming "all" stays through every change.
            bool leaving = !d.namesEnv("all") && d.namesEnv(*oldEnv) && !(newEnv && d.namesEnv(*newEnv));
            if (!leaving) continue;
            // Padding is not faded yet. It waits in killParallaxes, still a member of parallaxes,
            // until a new layer has finished fading in.
            if (d.padding) {
                // Left twice around an airport: once into it, once out of it.
                if (std::find(killParallaxes.begin(), killParallaxes.end(), parallax) == killParallaxes.end())
                    killParallaxes.push_back(parallax);
                continue;
            }
            parallax->fadeOut(fade, dropWhenFaded(parallax));
        }
    }

    if (!newEnv) return;
    for (const LayerDescription& d : config.game.parallaxes) {
        // Most of the table belongs elsewhere: that is asked first, as it is the cheaper question.
        if (!d.belongsTo(*newEnv) || _placed(d)) continue;
        auto parallax = addParallax(d, left, 0, left);
        // Without an old environment there is nothing to blend with, so the layer is left as
        // placed.
        if (!parallax || !oldEnv) continue;
        parallax->fadeIn(fade, engine::guarded(self, [fade, dropWhenFaded](World& world) {
                             // The new layers are opaque now; the old padding fades out on top of its successor
                             // rather than vanishing, since its edge reaches above the new one in places.
                             auto dying = std::move(world.killParallaxes);
                             // Each new layer has this callback, but the first to finish takes the
                             // whole list and the others find it empty. The clear guarantees that,
                             // as a moved-from vector has no promised content.
                             world.killParallaxes.clear();
                             for (const auto& p : dying) p->fadeOut(fade, dropWhenFaded(p));
                         }));
    }
}

// The three distances are in world pixels and are scaled here by the layer's multiplier, so
// callers pass them unscaled. Returns null for a padding layer when the screen has no padding to
// cover. The new layer is empty until extend fills it.
std::shared_ptr<Parallax> World::addParallax(const LayerDescription& description, double leftBound,
                                             double coordinateOffset, double totalOffset) {
    if (description.padding && SCENE_PADDING <= 0) return nullptr;
    double m = description.multiplier;
    auto parallax = _takePrepared(description);
    if (!parallax) parallax = std::make_shared<Parallax>(description);
    parallax->place(leftBound * m, offset * m, coordinateOffset * m);
    parallax->totalOffset = totalOffset * m;
    parallax->world = this;
    parallax->deferBuilds = true;
    parallaxes.push_back(parallax);
    return parallax;
}

// Takes only layers that name this environment and no other. Shared layers are handled by swapEnv,
// and removeEnv uses the same test, so the two stay a matching pair.
void World::addEnv(const std::string& name, double coordinateOffset, double totalOffset) {
    for (const LayerDescription& d : config.game.parallaxes)
        if (d.env.size() == 1 && d.env.front() == name) addParallax(d, offset, coordinateOffset, totalOffset);
}

void World::removeEnv(const std::string& name) {
    for (const auto& parallax : std::vector(parallaxes)) {
        const auto& names = parallax->settings->env;
        if (names.size() != 1 || names.front() != name) continue;
        parallax->stop();
        _removeParallax(parallax);
    }
}

// Runs once per environment, also for one without an airport, where it only clears the previous
// airport's layers. airportOnRight therefore means that this step is done, not that an airport
// lies ahead.
void World::addAirportOnRight() {
    const EnvEntry* entry = config.game.env(env);
    const EnvEntry* airport = config.game.env("airport");
    if (entry && airport) {
        // start is a world position and relative its distance from the screen's left edge. With
        // pixels equal to units, envOffset 2000, length 5000, loffset 1000 and offset 3500, start
        // is 6000 and relative 2500.
        double start = envOffset + u(entry->length - airport->loffset.value_or(0));
        double relative = start - offset;
        removeEnv("airport");
        if (entry->airport) addEnv("airport", relative, start);
    }
    setSpawnActiveObjects(activeObjects);
    airportOnRight = true;
    extend();
    _rebuildRenderList();
}

void World::move(double step) {
    offset += step;
    for (const auto& parallax : parallaxes)
        if (parallax->camera) parallax->camera->setLoc(parallax->camera->loc() + engine::Vec2{step, 0});
    bool builtStarted = false;
    // The |= does not short-circuit, so every layer makes its check even after one has reported a
    // build.
    for (const auto& parallax : parallaxes) builtStarted |= parallax->buildStartedPending();
    const EnvEntry* entry = demo ? nullptr : config.game.env(env);
    // Work that can wait goes to frames with time to spare: no fill, no objects left by the
    // start check, no change of scene.
    if (!extendIfNeeded() && !builtStarted && !(entry && _sceneChangeDue(*entry))) {
        _buildPending();
        if (entry) _prepareNextLayer(*entry);
    }
    _revealCovered(StepDelta());
    if (demo) return;

    if (!entry) {
        logger().log("Unknown environment " + env);
        return;
    }
    // The environment checks run in this order, and entry is fetched again after each nextEnv,
    // because env has changed and the later checks must use the new environment's lengths.
    if (_leavesEnv(*entry)) {
        nextEnv();
        if (!(entry = config.game.env(env))) return;
    }
    if (_placesAirport()) addAirportOnRight();
    if (_entersAirport(*entry)) {
        // Only the outgoing layers fade here. env keeps its name until _leavesAirport calls
        // nextEnv, so the distances below still count from the same start.
        swapEnv(env, std::nullopt);
        inAirport = true;
        audioService().playSound("airport");
    }
    if (_leavesAirport(*entry)) {
        nextEnv();
        inAirport = false;
        if (!(entry = config.game.env(env))) return;
    }

    Competitor* competitor = gameController ? gameController->competitor() : nullptr;
    if (!competitor) return;
    if (entry->competitors) {
        // The rival is launched when he has no skeleton yet, and again once he has passed the
        // right edge of the screen by more than disappear_x.
        if (!competitor->hasSkeleton() || competitor->offset > SCREEN_WIDTH + competitor->settings->disappear_x) {
            competitor->launch();
            _rebuildRenderList();
        }
    } else if (competitor->hasSkeleton()) {
        competitor->remove();
        _rebuildRenderList();
    }
}

// The travel is measured at the left edge while the skier stands SKIER_X further right, so length
// 5000 and SKIER_X 200 end the environment after 4800. One with an airport ends through
// _leavesAirport instead.
bool World::_leavesEnv(const EnvEntry& entry) const {
    return !entry.airport && _travelled() >= u(entry.length - SKIER_X);
}

bool World::_placesAirport() const { return !airportOnRight && _travelled() > u(AIRPORT_LEN); }

// With length 5000, SKIER_X 200, AIRPORT_LEN 1000 and fadeOut 100 this is due at 4400 units; with
// fadeIn 300, _leavesAirport follows at 4600. The inAirport flag keeps it to one entry. The
// configuration must have an "airport" entry, which is dereferenced whatever environment is
// current.
bool World::_entersAirport(const EnvEntry& entry) const {
    const EnvEntry& airport = *config.game.env("airport");
    return entry.airport && !inAirport &&
           _travelled() >= u(entry.length - SKIER_X - AIRPORT_LEN / 2 + airport.fadeOut.value_or(0));
}

bool World::_leavesAirport(const EnvEntry& entry) const {
    const EnvEntry& airport = *config.game.env("airport");
    return inAirport && _travelled() >= u(entry.length - SKIER_X - AIRPORT_LEN / 2 + airport.fadeIn.value_or(0));
}

// Has to list the same conditions that move acts on. One left out would let deferred builds land
// on the same frame as that change.
bool World::_sceneChangeDue(const EnvEntry& entry) const {
    return _leavesEnv(entry) || _placesAirport() || _entersAirport(entry) || _leavesAirport(entry);
}

bool World::_placed(const LayerDescription& description) const {
    return std::any_of(parallaxes.begin(), parallaxes.end(),
                       [&description](const auto& p) { return p->settings == &description; });
}

// Makes at most one layer per call. _preparedUpTo remembers how far the table was searched, so the
// next spare frame continues there, and a change of target discards the stock and starts over.
void World::_prepareNextLayer(const EnvEntry& entry) {
    // An environment with an airport places it early on: its layers come first.
    std::string next = entry.airport && !airportOnRight ? "airport" : layerEnvName(entry.next);
    if (next != _preparedFor) {
        _prepared.clear();
        _preparedFor = next;
        _preparedUpTo = 0;
    }
    const auto& descriptions = config.game.parallaxes;
    while (_preparedUpTo < descriptions.size()) {
        const LayerDescription& d = descriptions[_preparedUpTo++];
        if (!d.belongsTo(next) || (d.padding && SCENE_PADDING <= 0)) continue;
        // Layers shared with the current environment stay; the switch adds none for them.
        if (_placed(d)) continue;
        _prepared.push_back(std::make_shared<Parallax>(d));
        // The first fill reaches from the left edge past the screen's right edge by the fill's
        // length (extend).
        const Metrics& metrics = config.game.metrics;
        // This matches the first bound of extend less the layer's own left edge. With 600 pixels
        // ahead, multiplier 0.5 and a 1000 pixel screen it gives 1300.
        _prepared.back()->prepareFirstFill(u(metrics.keepAhead + metrics.loadPortion) * d.multiplier + SCREEN_WIDTH);
        return;
    }
}

// Erasing the entry hands each prepared layer out once. Null tells addParallax to make the layer
// on the spot.
std::shared_ptr<Parallax> World::_takePrepared(const LayerDescription& description) {
    auto found =
        std::find_if(_prepared.begin(), _prepared.end(), [&](const auto& p) { return p->settings == &description; });
    if (found == _prepared.end()) return nullptr;
    auto parallax = *found;
    _prepared.erase(found);
    return parallax;
}

// Fills every layer up to one common world bound and records it in ends, which needsExtension
// compares with later travel.
void World::extend() {
    const Metrics& metrics = config.game.metrics;
    double bound = offset + SCREEN_WIDTH + u(metrics.keepAhead + metrics.loadPortion);
    size_t objectCount = 0, tileCount = 0;
    for (const auto& parallax : std::vector(parallaxes)) {
        double m = parallax->settings->multiplier;
        // Only the travel scales with the multiplier; the screen's width does not. With offset
        // 2000, 600 pixels ahead, a 1000 pixel screen and multiplier 0.5, bound is 3600 and
        // layerBound 2300: the layer's right screen edge lies at 2000, so 300 pixels are in
        // reserve.
        double layerBound = (bound - SCREEN_WIDTH) * m + SCREEN_WIDTH;
        parallax->world = this;
        parallax->initBackground(layerBound);
        parallax->initObjects(layerBound);
        objectCount += parallax->objects.size() + parallax->pendingCount();
        tileCount += parallax->backgroundProps.size();
    }
    ends = bound;
    logger().log("obj: " + std::to_string(objectCount) + ", bg: " + std::to_string(tileCount));
}

// extend fills keepAhead plus loadPortion beyond the screen, and this asks only for keepAhead.
// With 500 and 300 pixels, the next fill comes once more than 300 pixels have been travelled.
bool World::needsExtension() const { return ends < offset + SCREEN_WIDTH + u(config.game.metrics.keepAhead); }

bool World::extendIfNeeded() {
    if (!needsExtension()) return false;
    extend();
    trashPast();
    return true;
}

// The bound trails the left edge by keepBehind and is scaled per layer, so a slow layer, which has
// scrolled less, is cleared correspondingly later.
void World::trashPast() {
    double bound = offset - u(config.game.metrics.keepBehind);
    for (const auto& parallax : parallaxes) {
        double m = parallax->settings->multiplier;
        parallax->trashOldObjects(bound * m);
        parallax->trashOldBackgrounds(bound * m);
    }
}

std::pair<double, double> World::visibleBounds() const { return {offset, offset + SCREEN_WIDTH}; }

// Visits copies of both lists and holds the world for the duration, so a visitor may start or
// remove objects, or drop the last outside reference to the world.
void World::visitObjects(const ObjectVisit& visit) const {
    auto keep = weak_from_this().lock();
    for (const auto& parallax : std::vector(parallaxes))
        for (const auto& object : std::vector(parallax->objects)) visit(*parallax, object);
}

double World::_startAhead() const {
    // Ten frames pass between two calls: objects are started the travel of ten of the longest
    // steps at the top speed earlier than the margin, so none is still idle when it reaches the
    // margin, even when the run takes up its speed again after a halt.
    double top = gameController ? gameController->rules().topSpeed() : config.game.skier.default_speed.multiplier;
    // For a margin of 100, a longest step of 0.05 and a top speed of 800, with pixels equal to
    // units, this is 100 + 10 * 0.05 * 800 = 500.
    return u(config.game.metrics.activate_objects_ahead) + 10 * LONGEST_STEP * u(top);
}

void World::_buildPending() {
    std::vector<Parallax*> waiting;
    for (const auto& parallax : parallaxes)
        if (parallax->pendingCount() > 0) waiting.push_back(parallax.get());
    // The builds go where the world's travel reaches a waiting object first. The start check
    // builds what it reaches and this budget has not (startObjects).
    auto travelTo = [this](const Parallax* parallax) {
        // Dividing by the multiplier turns a layer distance into world travel: 500 pixels ahead on
        // a 0.5 layer take 1000 of travel, so an object 600 ahead on a 1.0 layer is built first.
        // The floor of 0.01 avoids dividing by zero for a layer that does not scroll.
        double m = std::max(parallax->settings->multiplier, 0.01);
        return (*parallax->nextPendingLeft() - offset * parallax->settings->multiplier) / m;
    };
    for (int budget = PENDING_BUILD_BUDGET; budget > 0 && !waiting.empty();) {
        auto next = std::min_element(waiting.begin(), waiting.end(),
                                     [&](const Parallax* a, const Parallax* b) { return travelTo(a) < travelTo(b); });
        // The budget is tested before each build, so the last one may overrun it. A layer with
        // nothing pending is dropped at once, since travelTo dereferences its next pending
        // position.
        budget -= (*next)->buildNextPending();
        if ((*next)->pendingCount() == 0) waiting.erase(next);
    }
}

void World::buildPendingObjects() {
    for (const auto& parallax : parallaxes) parallax->buildAllPending();
}

void World::startObjects() {
    double ahead = _startAhead();
    auto rightEdge = [&](const Parallax& parallax) {
        // The lead grows with layers faster than the world and is not shortened for slower ones:
        // 300 pixels become 600 at multiplier 2 and stay 300 at 0.5.
        double m = parallax.settings->multiplier;
        return offset * m + SCREEN_WIDTH + ahead * std::max(m, 1.0);
    };
    // The start check below must see every object it would reach.
    for (const auto& parallax : std::vector(parallaxes)) parallax->buildPendingToStart(rightEdge(*parallax));
    visitObjects([&](const Parallax& parallax, const std::shared_ptr<GameObject>& object) {
        if (object->running || object->stopped) return;
        // A negative image offset makes the object reach further left than its position, so it
        // starts earlier: position 1000 with offset -40 counts as 960. A positive offset is
        // ignored.
        double left = object->pos.x + std::min(0.0, u(object->settings.offset.x));
        if (left <= rightEdge(parallax)) object->start();
    });
}

void World::updateSkierSkin() {
    Skier* skier = gameController ? gameController->skier() : nullptr;
    const EnvEntry* entry = config.game.env(env);
    if (skier && entry && entry->skier) skier->setSkin(*entry->skier);
}

// The pairs come in the order the layers were added, not sorted by their order value. A parallax
// without an engine layer is left out.
std::vector<OrderedLayer> World::getParallaxLayers() const {
    std::vector<OrderedLayer> layers;
    // Room for the skier's and the rival's layers, which the render table adds.
    layers.reserve(parallaxes.size() + 2);
    for (const auto& parallax : parallaxes)
        if (parallax->layer) layers.push_back({parallax->settings->order, parallax->layer});
    return layers;
}

// Every layer is offered the touch, and the result is false whatever they do with it.
bool World::handleTouch(const TouchPtr& touch) {
    for (const auto& parallax : std::vector(parallaxes)) parallax->handleTouch(touch);
    return false;
}

// Reaches only the layers present now. Layers added later need another call, which setEnv and
// addAirportOnRight make.
void World::setSpawnActiveObjects(bool spawn) {
    for (const auto& parallax : parallaxes) parallax->spawnActiveObjects = spawn;
}

// Waiting padding is in both lists, so its stop can be called twice. Clearing the controller makes
// later delayed calls, such as the magnet's, find no skier and do nothing.
void World::stop() {
    for (const auto& parallax : parallaxes) parallax->stop();
    for (const auto& parallax : killParallaxes) parallax->stop();
    parallaxes.clear();
    killParallaxes.clear();
    _prepared.clear();
    gameController = nullptr;
}

// Every powerup is recorded, but only these three handles set a value here. A second one with the
// same handle replaces the earlier value rather than adding to it.
void World::addPowerup(const PowerupRecord& powerup) {
    powerups.push_back(powerup);
    if (powerup.handle == "fast_start")
        fastForwardTo = u(config.game.metrics.meterInUnits) * powerup.value;
    else if (powerup.handle == "magnet")
        magnetProbabilityModifier = powerup.value;
    else if (powerup.handle == "coins")
        coinProbabilityModifier = powerup.value;
}

void World::collectCoins(int coins) {
    collectedCoins += coins;
    audioService().playSound("coin" + std::to_string(engine::Engine::get().random.range(1, 4)));
}

void World::collectMagnet() {
    // Serves both as the start of the effect for magnetEnabled and as the mark of this pickup.
    // With an effect of 10 seconds and pickups at 0 and 4, the call at 10 sees 4 and leaves the
    // sign, and the call at 14 hides it.
    lastMagnet = scheduler().time();
    if (Skier* skier = gameController ? gameController->skier() : nullptr) skier->showMagnet();
    playCheer();
    // The sign goes with the last pickup's effect; an earlier pickup's call leaves it.
    performInMode(config.game.skier.magnet.effect_duration,
                  engine::guarded(weak_from_this(), [pickup = lastMagnet](World& world) {
                      if (world.lastMagnet != pickup) return;
                      if (Skier* skier = world.gameController ? world.gameController->skier() : nullptr)
                          skier->hideMagnet();
                  }));
}

void World::collectHealth() {
    if (Skier* skier = gameController ? gameController->skier() : nullptr) skier->addLife();
    playCheer();
}

bool World::magnetEnabled() const {
    return !scheduler().reached(lastMagnet + config.game.skier.magnet.effect_duration);
}

// An absent class, an unknown one, or a class whose powerup was not taken gives 1, which leaves
// the probability as configured.
double World::probabilityModifier(const std::optional<std::string>& probabilityClass) const {
    if (probabilityClass == "magnet") return magnetProbabilityModifier.value_or(1);
    if (probabilityClass == "coin") return coinProbabilityModifier.value_or(1);
    return 1;
}

void World::_removeParallax(const std::shared_ptr<Parallax>& parallax) { std::erase(parallaxes, parallax); }

// Collects the screen rectangles of active obstacles and pickups, then hands each layer those
// lying on lower layers, so that it can clear what would hide them. A layer with nothing beneath
// is still called, with an empty list.
void World::_revealCovered(double dt) {
    struct Shown {
        double order;
        engine::Rect rect;
    };
    std::vector<Shown> shown;
    const engine::Rect screen{0, 0, static_cast<double>(SCREEN_WIDTH), static_cast<double>(SCREEN_HEIGHT)};
    // Read only and every frame: the lists themselves, without the copies of visitObjects.
    for (const auto& parallax : parallaxes)
        for (const auto& object : parallax->objects) {
            if (!object->active || !(object->isObstacle || object->isCoin || object->isMagnet || object->isHealth))
                continue;
            auto rect = Parallax::screenRect(*object);
            if (rect && rect->xMin < screen.xMax && rect->xMax > screen.xMin && rect->yMin < screen.yMax &&
                rect->yMax > screen.yMin)
                shown.push_back({parallax->settings->order, *rect});
        }
    // The spotlight of a hint stays clear down to the layer of the objects it points at.
    Ftue* tutorial = gameController ? gameController->ftue() : nullptr;
    if (auto spotlight = tutorial ? tutorial->spotlight() : std::nullopt; spotlight && !shown.empty()) {
        double lowest = std::min_element(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
                            return a.order < b.order;
                        })->order;
        // Given the lowest order, the spotlight reaches every layer above that one. With objects
        // on orders 10 and 20, a layer of order 15 receives the first object's rectangle and the
        // spotlight, but not the second object's.
        shown.push_back({lowest, *spotlight});
    }
    for (const auto& parallax : std::vector(parallaxes)) {
        std::vector<engine::Rect> below;
        for (const Shown& s : shown)
            if (s.order < parallax->settings->order) below.push_back(s.rect);
        parallax->revealBelow(below, dt);
    }
}

// Needed after layers are added or the rival comes or goes, as the controller's table is rebuilt
// from getParallaxLayers. Without a controller there is no table to update.
void World::_rebuildRenderList() {
    if (gameController) gameController->updateRenderTable();
}
