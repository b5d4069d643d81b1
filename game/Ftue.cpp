/*
 * Shows one tutorial hint at a time, made of three skeleton parts on a shared layer. showFtue
 * poses and starts the parts, hideFtue plays their disappearance, and a delayed
 * `_finishDisappearing` hides them and may chain the next hint. Delayed steps carry the values of
 * `_shown` and `_hides` from when they were scheduled and do nothing once those are out of date.
 * `_displayed` stays true through the disappearance, so no other hint can start before it ends.
 */
#include "game/Ftue.h"

#include <algorithm>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Player.h"
#include "game/skeletons/SkeletonObject.h"
#include "services/AssetService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AnimationStateData.h"
#include "skeleton/Skeleton.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("Ftue");
    return l;
}

// Seconds the tablet and the tinter take to play their disappearance.
constexpr double DISAPPEAR_DURATION = 0.33;

// `_displayedTime` is taken from this same clock, so a hint's age is a plain comparison.
double now() { return engine::Engine::get().clock.deviceTime(); }

// Compared with the sum, so that the delay's exact end already counts as passed.
bool passed(double since, double delay) { return now() >= since + delay; }

// Poses the part in the animation's first frame at once, so that a part shown in this frame
// draws it. A name the settings' animations lack is the animation's own name; one the skeleton
// lacks is logged and skipped. A one-shot holds its last pose.
void play(SkeletonObject& part, const std::string& name, bool loop) {
    if (!part.skeleton) return;
    auto named = part.settings.spine.animations.find(name);
    const std::string& animation = named == part.settings.spine.animations.end() ? name : named->second;
    if (!part.skeleton->data->findAnimation(animation)) {
        logger().log("Animation not found: " + animation);
        return;
    }
    part.switchAnimation(name, loop);
    // An animation sets only what it has keys for, so without the bind pose the rest would keep
    // the previous animation's pose.
    part.skeleton->setToBindPose();
    part.animationState->apply(*part.skeleton);
    part.skeleton->updateWorldTransform();
}

void place(SkeletonObject& part, engine::Vec2 point) {
    part.position(point);
    if (part.skeleton) part.skeleton->updateWorldTransform();
}
}  // namespace

Ftue::Ftue() {
    const FtueConfig& settings = config.game.ftue;
    _layer = std::make_shared<engine::Layer>();
    _layer->setViewport(MAIN_VIEWPORT);
    _tablet = std::make_shared<SkeletonObject>(_layer, settings.skeletons.tablet);
    _finger = std::make_shared<SkeletonObject>(_layer, settings.skeletons.finger);
    _tinter = std::make_shared<SkeletonObject>(_layer, settings.skeletons.tinter);
    place(*_tablet, {SCREEN_WIDTH / 2.0, static_cast<double>(SCREEN_HEIGHT)});
    for (SkeletonObject* part : {_tablet.get(), _finger.get(), _tinter.get()}) part->hide();
}

// The parts' threads hold them: they end here with the tutorial.
Ftue::~Ftue() {
    for (SkeletonObject* part : {_tablet.get(), _finger.get(), _tinter.get()}) part->destroy();
}

void Ftue::showFtue(const std::string& ftueClass, std::optional<engine::Vec2> point) {
    if (ftueClass.empty() || _displayed) return;
    logger().log("Showing FTUE of class " + ftueClass);
    if (gameController && gameController->player()) gameController->player()->addFtue(ftueClass);
    auto entry = config.game.ftue.classes.find(ftueClass);
    _displayed = true;
    _displayedTime = now();
    // Points into the config's class table, so that table must stay in place while the hint is
    // used; null stands for a class it lacks.
    _classSettings = entry == config.game.ftue.classes.end() ? nullptr : &entry->second;
    _ftueClass = ftueClass;
    ++_shown;
    if (!_classSettings) {
        logger().log("Unknown FTUE class " + ftueClass);
        _displayed = false;
        return;
    }
    const FtueClass& settings = *_classSettings;

    play(*_tablet, settings.appear, false);
    _tablet->show();
    _tablet->start();
    // The tablet's texts change once its new animation has posed it.
    performInMode(0, engine::guarded(_guard.handle(), [shown = _shown](Ftue& self) {
                      // `_classSettings` is assigned only in showFtue, along with a new `_shown`,
                      // so an equal count means the pointer below belongs to this hint and is not
                      // null.
                      if (self._shown != shown || !self._tablet->skeleton) return;
                      auto& boxes = self._tablet->skeleton->textboxes;
                      const FtueClass& current = *self._classSettings;
                      if (auto title = boxes.find("FTUE_TITLE"); title != boxes.end())
                          title->second->setString(current.title);
                      if (auto text = boxes.find("FTUE_DISCRIPTION"); text != boxes.end())
                          text->second->setString(current.description);
                  }));

    engine::Vec2 window = point.value_or(engine::Vec2{SCREEN_WIDTH / 2.0, SCREEN_HEIGHT / 2.0});
    _hintPoint = _layer->wndToWorld(window);
    // The offsets are design units relative to a given point; a hint without a point stays at the
    // centre and ignores them.
    if (point)
        _hintPoint = _hintPoint + engine::Vec2{config.size.unpack(settings.offset_x.value_or(0)),
                                               config.size.unpack(settings.offset_y.value_or(0))};

    if (settings.finger) {
        place(*_finger, _hintPoint);
        play(*_finger, *settings.finger, true);
        _finger->show();
        _finger->start();
    }
    place(*_tinter, _hintPoint);
    play(*_tinter, settings.tint_appear, false);
    _tinter->show();
    _tinter->start();
    logger().log("FTUE show done");
}

void Ftue::hideFtue() {
    logger().log("hiding FTUE");
    // A hide that comes too early is dropped, not postponed: with a `notap_delay` of 0.5, a hint
    // shown at 10.0 ignores a hide at 10.4 and accepts one at 10.5.
    if (!passed(_displayedTime, config.game.ftue.notap_delay)) return;
    _finger->stop();
    _finger->hide();
    // With no hint on screen there is nothing to take away, and no next hint to chain.
    if (!_classSettings || !_displayed) return;
    play(*_tablet, _classSettings->disappear, false);
    play(*_tinter, _classSettings->tint_disappear, false);
    // Each accepted hide restarts the disappearance and takes a new number. With hides at 1.0 and
    // 1.2, the end due at 1.33 carries the older number and does nothing; the one at 1.53 finishes
    // the hint.
    performInMode(DISAPPEAR_DURATION, engine::guarded(_guard.handle(), [shown = _shown, hide = ++_hides](Ftue& self) {
                      self._finishDisappearing(shown, hide);
                  }));
}

void Ftue::_finishDisappearing(long long shown, long long hide) {
    // Only the end of the last hide of the hint on screen finishes it.
    if (shown != _shown || hide != _hides || !_displayed) return;
    logger().log("FTUE finished disappearing");
    // Must be cleared before the next hint is due, since showFtue refuses while one is displayed.
    _displayed = false;
    for (SkeletonObject* part : {_tablet.get(), _tinter.get()}) part->hide();
    if (!_classSettings || !_classSettings->next) return;
    // Copied because the callback runs later, when `_classSettings` may describe another hint.
    std::string next = *_classSettings->next;
    performInMode(_classSettings->next_delay.value_or(0),
                  engine::guarded(_guard.handle(), [next](Ftue& self) { self.showFtue(next, std::nullopt); }));
}

std::optional<engine::Rect> Ftue::spotlight() const {
    // A class without a finger has no spotlight, even while its tint is on screen.
    if (!_displayed || !_classSettings || !_classSettings->finger || !_tinter->skeleton) return std::nullopt;
    auto hole = _tinter->skeleton->propsBySlot.find("hole_ring");
    if (hole == _tinter->skeleton->propsBySlot.end()) return std::nullopt;
    engine::Rect b = hole->second->prop->worldBounds();
    engine::Vec2 a = _layer->worldToWnd({b.xMin, b.yMax}), c = _layer->worldToWnd({b.xMax, b.yMin});
    // The corners are sorted after conversion, so the minimum stays below the maximum whichever
    // way the window's axes run.
    return engine::Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// A delayed end still pending finds `_displayed` false and does nothing. The class name and
// settings stay, so the accessors go on describing the last hint.
void Ftue::clear() {
    _displayed = false;
    for (SkeletonObject* part : {_tablet.get(), _finger.get(), _tinter.get()}) part->hide();
}

bool Ftue::handleTouch(const TouchPtr& touch) {
    if (touch->getTouchType() != Touch::TOUCH_DOWN || !_ftueClass || !_displayed || !_classSettings) return false;
    // A class with `tap_dismisses` asks to hide on any press, others only once `taphide_delay` has
    // passed; with a delay of 3, a press after 2 seconds does nothing. hideFtue still applies
    // `notap_delay` in both cases.
    if (_classSettings->tap_dismisses || passed(_displayedTime, config.game.ftue.taphide_delay)) hideFtue();
    return false;
}
