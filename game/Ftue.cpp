#include "game/Ftue.h"

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Player.h"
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

double now() { return engine::Engine::get().clock.deviceTime(); }
}  // namespace

struct FtuePartThread {
    static engine::Task run(Ftue::Part* part) {
        while (true) {
            co_await engine::nextFrame();
            if (!part->running || !part->skeleton) break;
            part->animationState->update(StepDelta());
            part->animationState->apply(*part->skeleton);
            part->skeleton->updateWorldTransform();
        }
    }
};

Ftue::Part::Part(const std::shared_ptr<engine::Layer>& layer, const SkeletonObjectSettings& settings)
    : settings(settings), layer(layer) {
    spine::SkeletonOptions options;
    options.scale = config.size.unpack(settings.spine.scale);
    options.priority = settings.spine.priority;
    options.strings = settings.spine.strings;
    options.offsets = settings.spine.offsets;
    options.text_size = settings.spine.text_size;
    skeleton = assetService().spineSkeleton(settings.spine.file, layer, options);
    if (!skeleton) return;
    animationState =
        std::make_shared<spine::AnimationState>(std::make_shared<spine::AnimationStateData>(skeleton->data));
    skeleton->updateWorldTransform();
}

Ftue::Part::~Part() { stop(); }

void Ftue::Part::position(engine::Vec2 point) {
    if (!skeleton) return;
    skeleton->prop->setLoc(point + config.size.unpack(settings.offset));
    skeleton->updateWorldTransform();
}

void Ftue::Part::switchAnimation(const std::string& name, bool loop) {
    if (!skeleton) return;
    auto named = settings.spine.animations.find(name);
    const std::string& animation = named == settings.spine.animations.end() ? name : named->second;
    if (!skeleton->data->findAnimation(animation)) {
        logger().log("Animation not found: " + animation);
        return;
    }
    animationState->setAnimation(animation, loop);
    skeleton->setToBindPose();
    animationState->apply(*skeleton);
    skeleton->updateWorldTransform();
}

void Ftue::Part::start() {
    if (running || !skeleton) return;
    running = true;
    _thread = engine::Engine::get().scheduler.start(FtuePartThread::run(this));
}

void Ftue::Part::stop() {
    running = false;
    if (_thread) _thread->stop();
    _thread.reset();
}

void Ftue::Part::show() {
    if (visible || !skeleton) return;
    visible = true;
    skeleton->addToLayer(layer);
}

void Ftue::Part::hide() {
    if (!visible || !skeleton) return;
    visible = false;
    skeleton->removeFromLayer();
}

Ftue::Ftue() : _self(std::make_shared<Ftue*>(this)) {
    const FtueConfig& settings = config.game.ftue;
    _layer = std::make_shared<engine::Layer>();
    _layer->setViewport(MAIN_VIEWPORT);
    _tablet = std::make_unique<Part>(_layer, settings.skeletons.tablet);
    _finger = std::make_unique<Part>(_layer, settings.skeletons.finger);
    _tinter = std::make_unique<Part>(_layer, settings.skeletons.tinter);
    _tablet->position({SCREEN_WIDTH / 2.0, static_cast<double>(SCREEN_HEIGHT)});
    for (Part* part : {_tablet.get(), _finger.get(), _tinter.get()}) part->hide();
}

Ftue::~Ftue() = default;

void Ftue::showFtue(const std::string& ftueClass, std::optional<engine::Vec2> point) {
    if (ftueClass.empty() || _displayed) return;
    logger().log("Showing FTUE of class " + ftueClass);
    if (gameController && gameController->player()) gameController->player()->addFtue(ftueClass);
    auto entry = config.game.ftue.classes.find(ftueClass);
    _displayed = true;
    _displayedTime = now();
    _classSettings = entry == config.game.ftue.classes.end() ? nullptr : &entry->second;
    _ftueClass = ftueClass;
    ++_shown;
    if (!_classSettings) {
        logger().log("Unknown FTUE class " + ftueClass);
        _displayed = false;
        return;
    }
    const FtueClass& settings = *_classSettings;

    _tablet->switchAnimation(settings.appear, false);
    _tablet->show();
    _tablet->start();
    // The tablet's texts change once its new animation has posed it.
    std::weak_ptr<Ftue*> alive = _self;
    long long shown = _shown;
    performAfterDelay(0, [alive, shown] {
        auto self = alive.lock();
        if (!self || (*self)->_shown != shown || !(*self)->_tablet->skeleton) return;
        auto& boxes = (*self)->_tablet->skeleton->textboxes;
        const FtueClass& current = *(*self)->_classSettings;
        if (auto title = boxes.find("FTUE_TITLE"); title != boxes.end()) title->second->setString(current.title);
        if (auto text = boxes.find("FTUE_DISCRIPTION"); text != boxes.end())
            text->second->setString(current.description);
    });

    engine::Vec2 window = point.value_or(engine::Vec2{SCREEN_WIDTH / 2.0, SCREEN_HEIGHT / 2.0});
    _hintPoint = _layer->wndToWorld(window);
    if (point)
        _hintPoint = _hintPoint + engine::Vec2{config.size.unpack(settings.offset_x.value_or(0)),
                                               config.size.unpack(settings.offset_y.value_or(0))};

    if (settings.finger) {
        _finger->position(_hintPoint);
        _finger->switchAnimation(*settings.finger, true);
        _finger->show();
        _finger->start();
    }
    _tinter->position(_hintPoint);
    _tinter->switchAnimation(settings.tint_appear, false);
    _tinter->show();
    _tinter->start();
    logger().log("FTUE show done");
}

void Ftue::hideFtue() {
    logger().log("hiding FTUE");
    if (now() - _displayedTime < config.game.ftue.notap_delay) return;
    _finger->stop();
    _finger->hide();
    // With no hint on screen there is nothing to take away, and no next hint to chain.
    if (!_classSettings || !_displayed) return;
    _tablet->switchAnimation(_classSettings->disappear, false);
    _tinter->switchAnimation(_classSettings->tint_disappear, false);
    std::weak_ptr<Ftue*> alive = _self;
    long long shown = _shown, hide = ++_hides;
    performAfterDelay(DISAPPEAR_DURATION, [alive, shown, hide] {
        if (auto self = alive.lock()) (*self)->_finishDisappearing(shown, hide);
    });
}

void Ftue::_finishDisappearing(long long shown, long long hide) {
    // Only the end of the last hide of the hint on screen finishes it.
    if (shown != _shown || hide != _hides || !_displayed) return;
    logger().log("FTUE finished disappearing");
    _displayed = false;
    for (Part* part : {_tablet.get(), _tinter.get()}) {
        part->stop();
        part->hide();
    }
    if (!_classSettings || !_classSettings->next) return;
    std::string next = *_classSettings->next;
    std::weak_ptr<Ftue*> alive = _self;
    performAfterDelay(_classSettings->next_delay.value_or(0), [alive, next] {
        if (auto self = alive.lock()) (*self)->showFtue(next, std::nullopt);
    });
}

bool Ftue::handleTouch(const TouchPtr& touch) {
    if (touch->getTouchType() != Touch::TOUCH_DOWN || !_ftueClass || !_displayed || !_classSettings) return false;
    if (_classSettings->tap_dismisses || now() - _displayedTime >= config.game.ftue.taphide_delay) hideFtue();
    return false;
}
