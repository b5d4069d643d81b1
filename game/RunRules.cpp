/*
 * Turns the distance run into a speed and the speed back into distance, and decides what the skier
 * meets on the way. advance() takes the speed for the distance so far, steps by it and adds the
 * step, which the next call's curve then reads. The object checks compare positions, less the
 * world's offset, with lines near the skier. A fatal hit comes in through outOfLives(), which
 * either halts the run until restoreLives() or passes on to gameOver(). _stopped zeroes the speed,
 * while _runOver marks an end that has already been reported.
 */
#include "game/RunRules.h"

#include <algorithm>
#include <cmath>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "game/AchTracker.h"
#include "game/Competitor.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Hud.h"
#include "game/LeaderboardService.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/objects/GameObject.h"
#include "services/AudioService.h"
#include "skeleton/Skeleton.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("RunRules");
    return l;
}

double u(double designUnits) { return config.size.unpack(designUnits); }
}  // namespace

RunRules::RunRules(GameController& game) : _game(game) {}

// The last run's cleared obstacles and its _runOver stay as they are; enterRun() resets them.
void RunRules::enterMenu() {
    _distance = 0;
    _stopped = false;
}

void RunRules::enterRun() {
    _distance = 0;
    _destroyed.clear();
    _stopped = false;
    _runOver = false;
}

void RunRules::leaveRun() {
    // gameOver() sets _runOver before it calls the listener, so a run that ended there is not
    // reported a second time when its mode is left.
    if (!_runOver && _runEnd) _runEnd(false);
}

bool RunRules::runOpen() const { return _game.mode() == "game1" && !_runOver; }

double RunRules::advance(double dt) {
    _lastSpeed = speed();
    double step = dt * u(_lastSpeed);
    if (_game.mode() == "game1") _distance += step;
    return step;
}

void RunRules::checkSkierObstacles() {
    World* world = _game.world();
    Skier* skier = _game.skier();
    if (!world || !skier) return;
    double line = skier->offset + u(config.game.skier.obstacle_activate_offset);
    world->visitObjects([&](const Parallax&, const std::shared_ptr<GameObject>& object) {
        if (!object->isObstacle || !object->active) return;
        if (object->pos.x - world->offset > line) return;
        object->disable(false);
        skier->onObstacle(*object);
    });
}

void RunRules::checkObjectActivations() {
    World* world = _game.world();
    Skier* skier = _game.skier();
    if (!world || !skier) return;
    double line = skier->offset + u(config.game.skier.obstacle_activate_offset);
    world->visitObjects([&](const Parallax& parallax, const std::shared_ptr<GameObject>& object) {
        if (!object->settings.activatable || object->activated) return;
        // A positive activation offset wakes the object later, a negative one earlier: with 100
        // the object must come 100 design units closer than the line before it is activated.
        double x = object->pos.x - world->offset + u(object->settings.activation_offset.value_or(0));
        if (x > line) return;
        object->activated = true;
        if (object->skeleton && parallax.layer) object->skeleton->addToLayer(parallax.layer);
        logger().log("Activated object " + object->type);
    });
}

void RunRules::checkObjectFTUE() {
    World* world = _game.world();
    Skier* skier = _game.skier();
    Player* player = _game.player();
    TutorialTouchReceiver* tutorial = _game.touchRoute().tutorial;
    // The fast start sets the skier's godmode, so no hint is called while it lasts.
    if (!world || !skier || !player || !tutorial || skier->godmode) return;
    double reach = SCREEN_WIDTH - u(config.game.skier.obstacle_ftue_offset);
    world->visitObjects([&](const Parallax& parallax, const std::shared_ptr<GameObject>& object) {
        if (!object->active || !object->settings.ftue_class) return;
        const std::string& ftueClass = *object->settings.ftue_class;
        double x = object->pos.x - world->offset;
        // The object has to be right of the screen's left edge and within reach, and its hint one
        // the player has not had yet.
        if (x <= 0 || x > reach || player->hasFtue(ftueClass)) return;
        std::optional<engine::Vec2> point;
        // Without a prop or a layer the point stays empty, and the hint is still shown.
        if (object->prop && parallax.layer) point = parallax.layer->worldToWnd(object->prop->loc());
        tutorial->showFtue(ftueClass, point);
    });
}

void RunRules::checkSkierCoins() {
    World* world = _game.world();
    Skier* skier = _game.skier();
    if (!world || !skier) return;
    const SkierMagnet& magnet = config.game.skier.magnet;
    world->visitObjects([&](const Parallax& parallax, const std::shared_ptr<GameObject>& object) {
        double m = parallax.settings->multiplier;
        // A multiplier of 0 has to leave before the divisions below.
        if (m == 0 || !object->isCoin || !object->active) return;
        // Both positions are divided by the layer's multiplier to compare them on the world
        // offset's scale. With m 0.5, pos.x 1000 and a world offset of 1800, d is 200; a skier
        // offset of 100 becomes 200 too, so the coin is level with the skier. The two magnet
        // margins are added undivided.
        double d = object->pos.x / m - world->offset;
        double near = skier->offset / m + u(magnet.coin_activate_offset_l);
        double far = skier->offset / m + u(magnet.coin_activate_offset);
        if (d > far || d < near) return;
        skier->magnetCoin(*object);
        object->disable(true);
    });
}

double RunRules::speed() {
    double multiplier = speedMultiplier();
    return multiplier * speedFactor();
}

double RunRules::speedMultiplier() const {
    if (_game.dialogCurrent()) return 0;
    TutorialTouchReceiver* tutorial = _game.touchRoute().tutorial;
    if (tutorial && tutorial->displayed()) return 0;
    return config.game.skier.default_speed.multiplier;
}

double RunRules::speedFactor() {
    if (_game.mode() != "game1") return 1;
    double runUp = config.game.skier.default_speed.acceleration_distance;
    double f = speedFunction();
    // The run-up climbs in a straight line from half the curve's speed to all of it: with a run-up
    // of 200, a distance of 100 gives 0.75 of f. Both are compared in pixels.
    return _distance < runUp ? (0.5 + _distance / runUp * 0.5) * f : f;
}

double RunRules::_curveFactor() const {
    World* world = _game.world();
    if (world && _distance < world->fastForwardTo) {
        double startMeters = world->fastForwardTo / u(config.game.metrics.meterInUnits);
        // The fast start's speed depends on where it ends, not on the distance so far: an end at
        // 500 m gives 0.7 times ffwd_factor, one at 1000 m gives 1.2 times.
        return config.game.skier.default_speed.ffwd_factor * (0.7 + (startMeters - 500) / 1000);
    }
    // The fifth root rises steeply at first and flattens later: 0 m gives 0.7, 62.5 m gives 0.95
    // and 2000 m gives 1.2. There is no cap beyond that.
    return 0.7 + std::pow(distanceInMeters() / 2000, 0.2) * 0.5;
}

double RunRules::topSpeed() const {
    const auto& s = config.game.skier.default_speed;
    return _game.mode() == "game1" ? s.multiplier * _curveFactor() : s.multiplier;
}

double RunRules::speedFunction() {
    // A halted run leaves before the fast-start bookkeeping, which therefore waits until the run
    // moves again.
    if (_stopped) return 0;
    const auto& s = config.game.skier.default_speed;
    double f = _curveFactor();
    World* world = _game.world();
    Skier* skier = _game.skier();
    if (world && _distance < world->fastForwardTo) {
        // This branch runs on each call while the fast start lasts, so what it calls must bear
        // repeating: ffwdStart() returns early once the rocket is on, and _playWhoosh() spaces its
        // sounds.
        if (skier) skier->godmode = true;
        world->fastForwarding = true;
        if (skier) skier->ffwdStart();
        _playWhoosh();
    } else if (world && world->fastForwarding) {
        // The skier keeps godmode for a while after the fast start. It then goes back to the
        // build's GODMODE rather than to false, and the skier is looked up afresh because the call
        // comes later.
        performInMode(s.ffwd_godmode_duration, [] {
            if (gameController->skier()) gameController->skier()->godmode = GODMODE;
        });
        // Clearing the flag makes this branch run once per fast start.
        world->fastForwarding = false;
        if (skier) skier->ffwdStop();
    }
    return f * animationSpeed();
}

// The random draw comes on every call, so a whoosh follows the last one after 0.45 to 1.45 s.
void RunRules::_playWhoosh() {
    auto& engine = engine::Engine::get();
    double now = engine.clock.deviceTime();
    double r = engine.random.next();
    if (_game.dialogCurrent() || !(_whooshPlayed < now - 0.45 - r)) return;
    _whooshPlayed = now;
    static const char* const WHOOSHES[] = {"fast_start", "fast_start1", "fast_start2"};
    audioService().playSound(WHOOSHES[engine.random.range(0, 2)]);
}

// The HUD's medal photo slows the run and its animations.
double RunRules::animationSpeed() const {
    Hud* hud = _game.hud();
    return hud && hud->notificationActive ? config.game.skier.default_speed.hud_notification_factor_multiplier : 1;
}

double RunRules::distanceInMeters() const {
    if (!_game.world()) return 0;
    return _distance / u(config.game.metrics.meterInUnits);
}

// Needs a world. The failure is counted first: with max_failures 1 the first fatal hit offers a
// continue and the second ends the run.
void RunRules::outOfLives() {
    World& world = *_game.world();
    world.failures += 1;
    if (world.failures > config.game.bar.max_failures) {
        gameOver();
        return;
    }
    _stopped = true;
    if (Competitor* competitor = _game.competitor()) competitor->remove();
    _game.updateRenderTable();
    performInMode(0.5, [] {
        audioService().playSound("lost_energy");
        gameController->presentScreen("EnergyScreen");
        if (Skier* skier = gameController->skier()) {
            skier->hideChasers();
            skier->showCoach();
        }
    });
}

void RunRules::restoreLives() {
    if (Skier* skier = _game.skier()) {
        // Lives are set before the chasers return, since showChasers() places them by the life
        // count.
        skier->lives = 3;
        skier->hideCoach();
        skier->showChasers();
    }
    _stopped = false;
}

// Needs both a player and a world.
void RunRules::gameOver() {
    audioService().playSound("lost_completely");
    Player& player = *_game.player();
    World& world = *_game.world();
    Player::Batch record(player);  // the coins and the best distance are one save
    player.awardCoins(world.collectedCoins);
    // The coins have been paid out, so the run's count goes back to zero and they cannot be paid
    // twice.
    world.collectedCoins = 0;
    double meters = distanceInMeters();
    auto best = player.getNumber("best_meters");
    // A player without a stored best beats it with whatever distance this run made.
    bool bestBeaten = !best || meters > *best;
    if (bestBeaten) {
        player.setValue("best_meters", meters);
        // The leaderboard takes whole hundredths of a metre, rounded down: 123.456 m is reported
        // as 12345.
        if (LeaderboardService* leaderboard = _game.leaderboard())
            leaderboard->reportScore("distance", static_cast<long long>(std::floor(meters * 100)));
    }
    if (AchTracker* tracker = _game.achTracker()) {
        tracker->reportIncrement("distance_total_m", meters);
        tracker->reportIncrement("deaths", 1);
    }
    _stopped = true;
    // Set before the listener is called, so runOpen() is already false inside it.
    _runOver = true;
    if (_runEnd) _runEnd(bestBeaten);
    performInMode(0.5, [] { gameController->presentScreen("WinScreen"); });
}

void RunRules::destroyedObstacle(const std::optional<std::string>& name) {
    if (name) ++_destroyed[*name];
}

CompletionData RunRules::completionData() const {
    Player* player = _game.player();
    auto best = player ? player->getNumber("best_meters") : std::nullopt;
    // Both distances are cut down to whole metres, and a missing best counts as 0. After
    // gameOver() the stored best already includes this run.
    CompletionData data{static_cast<long long>(std::floor(distanceInMeters())),
                        static_cast<long long>(std::floor(best.value_or(0))),
                        {}};
    for (const auto& [name, count] : _destroyed) data.topObjects.push_back({name, count});
    // The map hands the names over in sorted order and the stable sort keeps it among equal
    // counts: Tree 5, Gate 2, Rock 2.
    std::stable_sort(
        data.topObjects.begin(), data.topObjects.end(),
        [](const CompletionData::TopObject& a, const CompletionData::TopObject& b) { return a.count > b.count; });
    return data;
}
