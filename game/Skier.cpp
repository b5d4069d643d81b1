/*
 * Animates the skier and what follows or meets him: chasers, coach, magnet, hat and medal. A
 * scheduler task calls _frame() once a frame while animate is set, and that moves the animations,
 * regrows lives and places the chasers. The skier wears one of two skeletons, the normal one or
 * the rocket's; ffwdMode tells which, and stoppingFfwd marks the rocket's ending. Each swap puts
 * zoom and skin back on the new skeleton. RunRules starts and stops the rocket and sends obstacles
 * and coins here, and a fatal hit goes back to it through outOfLives().
 */
#include "game/Skier.h"

#include <algorithm>
#include <cmath>

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transform.h"
#include "game/AchTracker.h"
#include "game/DialogController.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Player.h"
#include "game/RunRules.h"
#include "game/World.h"
#include "game/dialogs/Dialog.h"
#include "game/objects/GameObject.h"
#include "game/skeletons/Chaser.h"
#include "game/skeletons/SkeletonObject.h"
#include "services/AssetService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AnimationStateData.h"
#include "skeleton/Skeleton.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("Skier");
    return l;
}

double u(double designUnits) { return config.size.unpack(designUnits); }
engine::Vec2 u(engine::Vec2 designUnits) { return config.size.unpack(designUnits); }

// This and DEATH_RETURN equal the mix times set in initSkier(), so the next animation blends in
// over the tail of the old one. Change them together.
constexpr double HIT_RETURN = 0.3;     // seconds before the stumble ends that running resumes
constexpr double DEATH_RETURN = 0.2;   // seconds before the fall ends that lying begins
constexpr double COACH_EXIT_X = -100;  // pixels
constexpr double COACH_REMOVAL = 1;    // seconds from hideCoach until the coach leaves the layer

// Seconds of the current animation still to play.
double remaining(const spine::AnimationState& state) {
    return state.current ? state.current->duration - state.currentTime : 0;
}

bool playing(const spine::AnimationState& state, const std::string& name) {
    return state.current && state.current->name == name;
}
}  // namespace

struct SkierLoop {
    // The task holds a bare pointer, so the skier must stop it before he goes. While animate is
    // false it keeps waking each frame and does nothing.
    static engine::Task run(Skier* skier) {
        while (true) {
            co_await engine::nextFrame();
            if (skier->animate) skier->_frame(StepDelta());
        }
    }
};

Skier::Skier(GameController* gameController)
    : gameController(gameController),
      settings(config.game.skier),
      offset(u(config.game.skier.position.x)),
      godmode(GODMODE) {
    layer = std::make_shared<engine::Layer>();
    layer->setViewport(MAIN_VIEWPORT);
    camera = std::make_shared<engine::Transform>();
    // This shift makes the skier's frame differ from the track's by SCENE_PADDING, which
    // magnetCoin() adds back.
    camera->setLoc(0, -SCENE_PADDING);
    layer->setCamera(camera);
    lives = 3;
    // Comes last because loading the skeleton needs the layer.
    initSkier();
}

Skier::~Skier() {
    // The loop uses this object through a bare pointer, so it ends before anything it touches is
    // taken apart.
    if (_thread) _thread->stop();
    hideChasers();
    if (magnetObject) magnetObject->destroy();
    if (skierSkeleton) skierSkeleton->removeFromLayer();
    if (coachSkeleton) coachSkeleton->removeFromLayer();
}

const std::string& Skier::_animation(const std::string& role) const {
    return settings.default_speed.animations.at(role);
}

// Replaces the skeleton and hands the old one to the asset service. It throws when the new one is
// missing, as the callers use skierSkeleton without a check.
void Skier::_takeSkeleton(const std::string& file) {
    if (skierSkeleton) {
        skierSkeleton->removeFromLayer();
        assetService().queueSkeleton(skierSkeleton);
    }
    spine::SkeletonOptions options;
    options.scale = u(settings.scale);
    skierSkeleton = assetService().spineSkeleton(file, layer, options);
    if (!skierSkeleton) throw std::runtime_error("Skier skeleton missing: " + file);
}

// Puts the normal skeleton on, at construction and whenever the rocket is taken off. The animation
// state is rebuilt because it is tied to the data of one skeleton.
void Skier::initSkier() {
    _takeSkeleton(settings.spine);
    ffwdMode = false;
    auto data = std::make_shared<spine::AnimationStateData>(skierSkeleton->data);
    const std::string& running = _animation("running");
    const std::string& hit = _animation("obstacle_hit");
    const std::string& death = _animation("death");
    const std::string& deathIdle = _animation("death_idle");
    data->setMix(running, hit, 0.3);
    data->setMix(hit, running, 0.3);
    data->setMix(death, deathIdle, 0.2);
    data->setMix(deathIdle, _animation("death_finish"), 0.2);
    skierAnimationState = std::make_shared<spine::AnimationState>(data);
    skierAnimationState->setAnimation(running, true);
    skierSkeleton->prop->setLoc(u(settings.position));
    // A fresh skeleton knows nothing of the menu zoom, so the current one is set again.
    skierSkeleton->prop->setScl(_zoom, _zoom);
    skierSkeleton->setToBindPose();
    // The new skeleton wears what the old one did at once, rather than bare for a frame.
    if (skin) setSkin(*skin);
}

void Skier::initSkierFfwd() {
    _takeSkeleton(settings.spine_ffwd);
    ffwdMode = true;
    skierAnimationState =
        std::make_shared<spine::AnimationState>(std::make_shared<spine::AnimationStateData>(skierSkeleton->data));
    skierAnimationState->setAnimation(_animation("running_ffwd"), true);
    skierSkeleton->prop->setLoc(u(settings.position));
    skierSkeleton->prop->setScl(_zoom, _zoom);
    skierSkeleton->setToBindPose();
    if (skin) setSkin(*skin);
}

void Skier::setSkin(const std::string& name) {
    // The name is kept so that the next skeleton swap can put the same skin on.
    skin = name;
    if (skierSkeleton) skierSkeleton->setSkin(name);
    setupHat();
    setupMedal();
}

void Skier::zoomIn(bool animated) {
    // The target is stored at once, even when the tween is still on its way; a skeleton swapped in
    // meanwhile starts at the final size.
    _zoom = settings.menu_zoom.zoom;
    if (animated)
        engine::Engine::get().tweens.seekScl(skierSkeleton->prop, {_zoom, _zoom}, settings.menu_zoom.duration,
                                             engine::Ease::EASE_OUT);
    else
        skierSkeleton->prop->setScl(_zoom, _zoom);
}

void Skier::zoomOut(bool animated) {
    _zoom = 1;
    if (animated)
        engine::Engine::get().tweens.seekScl(skierSkeleton->prop, {1, 1}, settings.menu_zoom.duration,
                                             engine::Ease::EASE_OUT);
    else
        skierSkeleton->prop->setScl(1, 1);
}

bool Skier::_dialogCurrent() const { return gameController && gameController->dialogCurrent(); }

// Chasers stay away during the rocket ride, except in its ending while no screen is up.
bool Skier::_chasersMayShow() const { return !ffwdMode || (stoppingFfwd && !_dialogCurrent()); }

void Skier::reset() {
    if (gameController && gameController->mode() == "game1") {
        if (_chasersMayShow()) showChasers();
        lives = maxLives();
    } else {
        hideChasers();
    }
    performAfterDelay(0, engine::guarded(_guard.handle(), [](Skier& skier) {
                          skier.setupHat();
                          skier.setupMedal();
                      }));
    skierSkeleton->setToBindPose();
    skierAnimationState->setAnimation(_animation("running"), true);
}

void Skier::start() {
    reset();
    startAutomated();
}

void Skier::startAutomated() {
    animate = true;
    // stop() leaves the task in place, so a restart finds it here and does not start a second one.
    if (!_thread) _thread = engine::Engine::get().scheduler.start(SkierLoop::run(this));
}

void Skier::stop() { animate = false; }

// Gives the factor for the skier's animation time: 0 holds him, 1 is normal, and the rules may
// slow him in between. A screen that lets him move still leaves the hint check to pass.
double Skier::_animationSpeed() const {
    if (!gameController) return 1;
    // Brek lies on in the snow under the energy offer; every other screen holds him still.
    if (gameController->dialogCurrent()) {
        const Dialog* dialog = gameController->dialogController()->currentDialog();
        if (!dialog || !dialog->dontPauseSkier()) return 0;
    }
    const TutorialTouchReceiver* tutorial = gameController->touchRoute().tutorial;
    if (tutorial && tutorial->displayed()) return 0;
    return gameController->rules().animationSpeed();
}

void Skier::_frame(double dt) {
    double speed = _animationSpeed();
    // The chasers freeze along with the skier and also during the rocket ride.
    if (speed == 0 || ffwdMode)
        stopChasers();
    else
        startChasers();
    // The order matters: time moves on first, then the pose is applied to the bones, then their
    // world transforms are worked out from it.
    skierAnimationState->update(dt * speed);
    skierAnimationState->apply(*skierSkeleton);
    skierSkeleton->updateWorldTransform();
    if (coachVisible && coachSkeleton) {
        // The coach runs on the plain dt, so he keeps moving while a screen holds the skier.
        coachAnimationState->update(dt);
        coachAnimationState->apply(*coachSkeleton);
        coachSkeleton->updateWorldTransform();
    }
    if (!ffwdMode) {
        const spine::AnimationState& state = *skierAnimationState;
        // The change comes a little before the end: a stumble of 1 s hands over to running once
        // less than 0.3 s remains, after about 0.7 s. The fall passes into lying the same way with
        // 0.2 s.
        if (playing(state, _animation("obstacle_hit")) && remaining(state) < HIT_RETURN)
            skierAnimationState->setAnimation(_animation("running"), true);
        else if (playing(state, _animation("death")) && remaining(state) < DEATH_RETURN)
            skierAnimationState->setAnimation(_animation("death_idle"), true);
    }
    // Lives do not regrow while the skier is held.
    if (speed > 0) regenerateLife();
    // A negative offset climbs until it reaches 0 or steps just past it, and then stays there.
    if (chasersVisible && chasersOffset < 0) chasersOffset += dt * u(settings.chasers.offset_elimination_rate);
    positionChasers();
}

// Four lives with the extra_life upgrade, three without it or without a player.
int Skier::maxLives() const {
    Player* player = gameController ? gameController->player() : nullptr;
    return player && player->hasUpgrade("extra_life") ? 4 : 3;
}

// Lives can be fractional, and it takes at least one whole life to survive a hit. From 3, three
// hits lead to 0 and the fourth is fatal unless enough has regrown in between.
void Skier::onObstacle(GameObject& obstacle) {
    logger().log("Obstacle hit (" + obstacle.type + ")");
    if (lives >= 1) {
        if (godmode) return;
        // Rounding down drops the part regrown so far: 2.6 becomes 1, not 1.6.
        lives = std::floor(lives - 1);
        // The offset is one life's share of mistake_offset: 80 with 4 lives gives -20 design
        // units. _frame() then works it off, so the chasers close in over several frames.
        chasersOffset = -u(settings.chasers.mistake_offset) / maxLives();
        // The rocket has no stumble or fall of its own.
        if (!ffwdMode) skierAnimationState->setAnimation(_animation("obstacle_hit"), true);
        return;
    }
    lives = 0;
    if (!ffwdMode) skierAnimationState->setAnimation(_animation("death"), true);
    // The fall is started first; the rules then halt or end the run.
    if (gameController) gameController->rules().outOfLives();
}

// A gained life is cut off at the maximum: 2.6 of 3 becomes 3.
void Skier::addLife() { lives = std::clamp(lives + 1, 0.0, static_cast<double>(maxLives())); }

void Skier::regenerateLife() {
    Player* player = gameController ? gameController->player() : nullptr;
    if (!player || !player->hasUpgrade("life_restore") || lives >= maxLives()) return;
    // life_regen is in lives per second, so 0.1 gives a whole life back in 10 s. The frame's own
    // delta is used, without the medal photo's slow-down.
    lives = std::clamp(lives + StepDelta() * settings.life_regen, 0.0, static_cast<double>(maxLives()));
}

void Skier::magnetCoin(GameObject& coin) {
    const SkierMagnet& magnet = settings.magnet;
    auto& tweens = engine::Engine::get().tweens;
    // The coin keeps its track x, which the scrolling brings to the skier, and rises to the
    // skier's height in the skier's frame (the track's layers are placed above the padding).
    if (coin.prop)
        tweens.seekLoc(coin.prop, {coin.prop->loc().x, u(magnet.dst_location.y) + SCENE_PADDING}, magnet.duration,
                       engine::Ease::SOFT_EASE_IN);
    std::shared_ptr<spine::SlotDrawable> slot;
    if (coin.skeleton) {
        auto found = coin.skeleton->propsBySlot.find("coin");
        if (found != coin.skeleton->propsBySlot.end()) slot = found->second;
    }
    if (slot) {
        // The override flags stay up while the tweens fade and shrink the slot, and the delayed
        // call below lowers them.
        slot->colorOverride = true;
        slot->sclOverride = true;
        tweens.seekColor(slot->prop, {0, 0, 0, 0}, magnet.duration, engine::Ease::LINEAR);
        tweens.seekScl(slot->prop, {0, 0}, magnet.duration, engine::Ease::SOFT_EASE_IN);
    }
    // The coin must be owned by a shared_ptr for this. The delayed call holds weak pointers, so it
    // does not keep a coin alive that the world has let go in the meantime.
    std::weak_ptr<GameObject> pulled = coin.shared_from_this();
    std::weak_ptr<spine::SlotDrawable> pulledSlot = slot;
    // The delay matches the tweens' length, so the coin is stopped when its flight is over.
    performAfterDelay(magnet.duration, [pulled, pulledSlot] {
        if (auto object = pulled.lock()) object->stop();
        if (auto drawable = pulledSlot.lock()) {
            drawable->colorOverride = false;
            drawable->sclOverride = false;
        }
    });
    if (AchTracker* tracker = gameController ? gameController->achTracker() : nullptr)
        tracker->reportIncrement("suck_coin", 1);
}

// Draws a random hat from the custom ones, or leaves the current choice alone when there are none.
// setupHat() passes true because it goes on to apply the hat itself.
void Skier::selectHat(bool dontApply) {
    const auto& custom = settings.hats.custom;
    if (custom.empty()) return;
    hat = custom[engine::Engine::get().random.range(0, static_cast<int>(custom.size()) - 1)];
    if (!dontApply) setupHat();
}

void Skier::_setSlotShown(const std::string& slot, bool shown) {
    auto& hidden = skierSkeleton->hideSlots;
    auto listed = std::find(hidden.begin(), hidden.end(), slot);
    // Drawables made later follow the list, so it is kept whether or not one exists yet.
    if (shown && listed != hidden.end()) hidden.erase(listed);
    if (!shown && listed == hidden.end()) hidden.push_back(slot);
    auto drawable = skierSkeleton->propsBySlot.find(slot);
    if (drawable == skierSkeleton->propsBySlot.end()) return;
    // A hidden slot keeps its transparent colour through the override; a shown one gives the
    // override up and starts from white.
    drawable->second->colorOverride = !shown;
    if (shown)
        drawable->second->prop->setColor(1, 1, 1, 1);
    else
        drawable->second->prop->setColor(0, 0, 0, 0);
}

void Skier::setupHat() {
    if (!hat) selectHat(true);
    if (!skierSkeleton) return;
    // The other groups are hidden before the worn one is shown, so a slot that belongs to both
    // ends up visible. With no hat chosen, this loop hides the slots of all groups.
    for (const auto& [group, slots] : settings.hats.slots)
        if (group != hat)
            for (const auto& slot : slots) _setSlotShown(slot, false);
    auto worn = settings.hats.slots.find(hat.value_or(""));
    if (worn != settings.hats.slots.end())
        for (const auto& slot : worn->second) _setSlotShown(slot, true);
}

void Skier::setupMedal() {
    AchTracker* tracker = gameController ? gameController->achTracker() : nullptr;
    medal.reset();
    // The best medal comes first and ends the search: a player with gold and bronze wears gold.
    for (const char* kind : {"gold", "silver", "bronze"})
        if (tracker && tracker->hasAchievement(kind)) {
            medal = kind;
            break;
        }
    logger().log("Medal: " + medal.value_or("nil"));
    if (!skierSkeleton) return;
    _setSlotShown("medals", medal.has_value());
    _setSlotShown("ribbon", medal.has_value());
    if (medal) skierSkeleton->setAttachment("medals", "Medal/" + *medal + "_medal");
}

// Picks the kinds of chaser: the ones that are always present, then random others up to the wanted
// number.
void Skier::newChasers() {
    const SkierChasers& wanted = settings.chasers;
    chaserTypes = wanted.always_present;
    std::vector<std::string> pool;
    for (const auto& [kind, type] : settings.chaser_types) pool.push_back(kind);
    // A negative number counts as 0, and one above the number of known kinds is cut to it: 5
    // wanted of 3 kinds gives 3. The fixed chasers count towards it, so with 1 fixed and 3 wanted
    // two are drawn.
    size_t number = std::min(static_cast<size_t>(std::max(wanted.number, 0)), pool.size());
    auto& random = engine::Engine::get().random;
    while (chaserTypes.size() < number && !pool.empty()) {
        int pick = random.range(0, static_cast<int>(pool.size()) - 1);
        chaserTypes.push_back(pool[pick]);
        // A drawn kind leaves the pool so that it cannot be drawn twice.
        pool.erase(pool.begin() + pick);
    }
    if (!chasersVisible) return;
    // Chasers on screen have to go first, since showChasers() does nothing while some are visible.
    hideChasers();
    if (_chasersMayShow()) showChasers();
}

void Skier::showChasers() {
    if (chasersVisible) return;
    for (const auto& kind : chaserTypes) {
        auto chaser = std::make_shared<Chaser>(layer, kind);
        chaser->start();
        chasers.push_back(chaser);
    }
    chasersOffset = u(settings.chasers.hidden_offset);
    chasersVisible = true;
    // Placed at once, so they do not wait for the next frame to get their position.
    positionChasers();
}

void Skier::hideChasers() {
    if (!chasersVisible) return;
    for (const auto& chaser : chasers) chaser->destroy();
    chasers.clear();
    chasersVisible = false;
}

void Skier::startChasers() {
    if (!chasersVisible) return;
    for (const auto& chaser : chasers) chaser->start();
}

void Skier::stopChasers() {
    if (!chasersVisible) return;
    for (const auto& chaser : chasers) chaser->stop();
}

void Skier::positionChasers() {
    if (!chasersVisible) return;
    for (const auto& chaser : chasers) chaser->positionByLives(lives, maxLives(), chasersOffset);
}

void Skier::showMagnet() {
    if (magnetObject) {
        magnetObject->switchAnimation("appear", false);
        return;
    }
    magnetObject = std::make_shared<SkeletonObject>(layer, settings.magnet_indicator);
    magnetObject->position(u(settings.position));
    magnetObject->start();
    magnetObject->switchAnimation("appear", false);
}

void Skier::hideMagnet() {
    if (!magnetObject) return;
    // The member is emptied right away, so a showMagnet() during the disappearing animation makes
    // a new indicator instead of reusing the one that is leaving.
    std::shared_ptr<SkeletonObject> indicator = std::move(magnetObject);
    indicator->previousLoopedAnimation.reset();
    indicator->switchAnimation(
        "disappear", false,
        engine::guarded(std::weak_ptr<SkeletonObject>(indicator), [](SkeletonObject& object) { object.destroy(); }));
}

void Skier::ffwdStart() {
    // Cleared before the early return, so an ending already scheduled by ffwdStop() does nothing
    // when its time comes.
    stoppingFfwd = false;
    if (ffwdMode) return;
    initSkierFfwd();
    hideChasers();
}

void Skier::ffwdStop() {
    if (!ffwdMode || stoppingFfwd) return;
    stoppingFfwd = true;
    skierAnimationState->setAnimation(_animation("running_ffwd_end"), false);
    performInMode(settings.ffwd_end_duration, engine::guarded(_guard.handle(), [](Skier& skier) {
                      // A new fast start or leaving the run clears the flag during the delay; the
                      // skeleton must then not be swapped here.
                      if (!skier.stoppingFfwd) return;
                      skier.initSkier();
                      skier.showChasers();
                  }));
}

void Skier::leaveRun() {
    hideChasers();
    if (magnetObject) magnetObject->destroy();
    magnetObject.reset();
    removeCoach();
    if (ffwdMode) initSkier();
    // Cancels a rocket ending that is still waiting, which would otherwise swap the skeleton and
    // bring the chasers back after the run.
    stoppingFfwd = false;
    // The fast start may have left godmode on, so it returns to the build's value.
    godmode = GODMODE;
}

void Skier::initCoach() {
    const CoachSettings& coach = config.game.coach;
    spine::SkeletonOptions options;
    options.scale = u(coach.scale);
    coachSkeleton = assetService().spineSkeleton(coach.spine, layer, options);
    // A missing coach is tolerated, unlike a missing skier: showCoach() then returns with
    // coachVisible still false.
    if (!coachSkeleton) return;
    coachAnimationState =
        std::make_shared<spine::AnimationState>(std::make_shared<spine::AnimationStateData>(coachSkeleton->data));
    coachAnimationState->setAnimation(coach.animations.at("idle"), true);
}

// Works without a coach too, so leaveRun() and the delayed call from hideCoach() can both come
// here.
void Skier::removeCoach() {
    if (coachSkeleton) {
        coachSkeleton->removeFromLayer();
        assetService().queueSkeleton(coachSkeleton);
    }
    coachSkeleton.reset();
    coachAnimationState.reset();
    coachVisible = false;
}

void Skier::showCoach() {
    if (coachVisible) return;
    initCoach();
    if (!coachSkeleton) return;
    const CoachSettings& coach = config.game.coach;
    engine::Vec2 at = u(coach.position);
    // hidden_x is used in pixels as it stands, while the position is converted from design units.
    coachSkeleton->prop->setLoc(coach.hidden_x, at.y);
    engine::Engine::get().tweens.seekLoc(coachSkeleton->prop, at, coach.appear_duration);
    coachVisible = true;
}

void Skier::hideCoach() {
    if (!coachVisible || !coachSkeleton) return;
    const CoachSettings& coach = config.game.coach;
    engine::Engine::get().tweens.seekLoc(coachSkeleton->prop, {COACH_EXIT_X, u(coach.position.y)},
                                         coach.disappear_duration);
    // The time counts from the start of the slide, so a disappear_duration above 1 s would be cut
    // short. coachVisible stays true until then, which keeps _frame() animating him on the way
    // out.
    performInMode(COACH_REMOVAL, engine::guarded(_guard.handle(), [](Skier& skier) { skier.removeCoach(); }));
}
