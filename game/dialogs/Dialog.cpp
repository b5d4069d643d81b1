/*
 * Drives a screen from presentation to removal. show builds the skeleton from the settings and the
 * hooks, then starts the opening animation and a per-frame thread; each frame advances the pose,
 * moves on from the opening to the idle animation and calls the tick hooks. dismiss only switches
 * to the closing animation when there is one, and the frame that sees it end asks the controller
 * to remove the screen. hide undoes show, and the running flag ties the thread to start and stop.
 */
#include "game/dialogs/Dialog.h"

#include <algorithm>

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "game/DialogController.h"
#include "services/AssetService.h"
#include "services/AudioService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AnimationStateData.h"
#include "skeleton/Skeleton.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("Dialog");
    return l;
}

constexpr long long RARE_FRAMES = 30;
}  // namespace

// The dialog's per-frame thread; it holds the dialog weakly and ends once it stops running.
struct DialogThread {
    // The strong reference lives for one pass of the loop only and is gone before the next wait,
    // so a waiting thread does not keep the dialog alive. Counting from 0 makes the first frame a
    // rare one.
    static engine::Task run(std::weak_ptr<Dialog> weak) {
        for (long long frame = 0;; ++frame) {
            co_await engine::nextFrame();
            auto self = weak.lock();
            if (!self || !self->running) co_return;
            self->_frame(frame);
        }
    }
};

// The press rule gets a function rather than a pointer because the skeleton is made by show and
// dropped by hide; each lookup sees the current one.
Dialog::Dialog(DialogController& controller, const DialogSettings& settings)
    : settings(settings),
      dialogController(&controller),
      layer(controller.layer),
      _buttons(
          settings.highlighting, [this] { return skeleton.get(); }, logger()) {}

Dialog::~Dialog() {
    if (_thread) _thread->stop();
}

void Dialog::present() {
    dialogController->presentDialog(shared_from_this());
    if (settings.sounds.open) audioService().playSound(*settings.sounds.open);
}

void Dialog::dismiss() {
    auto disappear = settings.animations.find("disappear");
    if (disappear != settings.animations.end() && animationState) {
        // The screen stays up and keeps receiving frames until _frame finds this animation ended;
        // the close sound below plays now, as the closing begins.
        animationState->setAnimation(disappear->second, false);
    } else if (dialogController) {
        dialogController->dismissDialog(this);
    }
    if (settings.sounds.close) audioService().playSound(*settings.sounds.close);
}

std::string Dialog::font() const { return config.fonts.default_; }

double Dialog::scale() const { return config.size.unpack(settings.scale); }

void Dialog::position() {
    engine::Vec2 offset = config.size.unpack(settings.offset);
    skeleton->prop->setLoc(SCREEN_WIDTH / 2 + offset.x, SCREEN_HEIGHT / 2 + offset.y);
}

void Dialog::show() {
    if (isVisible) return;
    spine::SkeletonOptions options;
    options.scale = scale();
    options.strings = strings();
    options.offsets = offsets();
    options.text_size = text_size();
    options.actions = mergedActions();
    options.font = font();
    options.colorOverride = colorOverride();
    options.attachmentOverride = attachmentOverride();
    options.ignoreText = ignoreText();
    options.priority = settings.priority.value_or(0);
    skeleton = assetService().spineSkeleton(settings.spine, layer, options);
    // The asset service has logged the missing file; a screen without art shows nothing.
    if (!skeleton) return;
    animationState =
        std::make_shared<spine::AnimationState>(std::make_shared<spine::AnimationStateData>(skeleton->data));
    _assembled = false;
    auto assemble = settings.animations.find("assemble");
    if (assemble != settings.animations.end()) animationState->setAnimation(assemble->second, false);
    skeleton->updateWorldTransform();
    position();
    isVisible = true;
    // Parts are made with the skeleton placed and before start, which runs startParts on them.
    // hide goes the other way: stopParts while the skeleton is there, destroyParts once it is
    // gone.
    initParts();
    start();
}

void Dialog::hide() {
    if (!isVisible) return;
    isVisible = false;
    stop();
    skeleton->removeFromLayer();
    skeleton.reset();
    animationState.reset();
    destroyParts();
}

void Dialog::start() {
    if (running) return;
    // Set before the thread starts, since the thread ends itself when it finds the flag down.
    running = true;
    startParts();
    _thread = engine::Engine::get().scheduler.start(DialogThread::run(weak_from_this()));
}

void Dialog::stop() {
    if (!running) return;
    running = false;
    if (_thread) _thread->stop();
    _thread.reset();
    stopParts();
}

void Dialog::destroy() {
    // Hiding comes first, so stopParts and destroyParts can still reach the controller.
    hide();
    dialogController = nullptr;
}

// Only the animation playing now counts: a key the settings lack, or one already replaced by
// another animation, gives false. A screen with no "assemble" therefore never becomes assembled
// and gets no idle loop from _frame.
bool Dialog::_animationEnded(const std::string& key) const {
    auto name = settings.animations.find(key);
    if (name == settings.animations.end() || !animationState->current) return false;
    return animationState->current->name == name->second &&
           animationState->currentTime >= animationState->current->duration;
}

void Dialog::_frame(long long frame) {
    animationState->update(StepDelta());
    animationState->apply(*skeleton);
    skeleton->updateWorldTransform();
    if (!_assembled && _animationEnded("assemble")) {
        _assembled = true;
        auto idle = settings.animations.find("idle");
        if (idle != settings.animations.end()) animationState->setAnimation(idle->second, true);
        assembleFinished();
    }
    if (_animationEnded("disappear")) {
        if (dialogController) dialogController->dismissDialog(this);
        // The controller may have hidden the screen by now, so the tick hooks must not run on it.
        return;
    }
    tick();
    if (frame % RARE_FRAMES == 0) tickRare();
}

bool Dialog::handleTouch(const TouchPtr& touch) {
    // An action may dismiss this dialog and drop its skeleton while the skeleton still handles
    // the touch.
    auto self = shared_from_this();
    auto held = skeleton;
    return held && ButtonPress::touchButtons(*held, touch);
}

std::shared_ptr<spine::SlotDrawable> Dialog::slotProp(const std::string& slot) const {
    if (!skeleton) return nullptr;
    auto found = skeleton->propsBySlot.find(slot);
    return found == skeleton->propsBySlot.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<spine::Skeleton>> Dialog::skeletons() const {
    if (!skeleton) return {};
    return {skeleton};
}

std::vector<engine::Vec2> Dialog::slotCentres(const std::string& slot) const {
    std::vector<engine::Vec2> centres;
    for (const auto& s : skeletons()) {
        auto found = s->propsBySlot.find(slot);
        if (found == s->propsBySlot.end() || !layer) continue;
        engine::Rect r = found->second->prop->worldBounds();
        centres.push_back(layer->worldToWnd({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2}));
    }
    // Stable, so centres at equal height keep the order of skeletons().
    std::stable_sort(centres.begin(), centres.end(), [](engine::Vec2 a, engine::Vec2 b) { return a.y < b.y; });
    return centres;
}

spine::Actions Dialog::button(std::function<void()> fn) {
    spine::Actions actions;
    actions.touchUpInside = [fn = std::move(fn)](const std::shared_ptr<engine::TouchInfo>&) {
        audioService().playSound("click");
        fn();
    };
    return actions;
}

std::map<std::string, spine::Actions> Dialog::mergedActions() { return _buttons.actions(actions()); }
