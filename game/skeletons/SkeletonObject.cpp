/*
 * Builds a skeleton from a settings record, plays its animations once per frame and hands the
 * skeleton back to the asset service's pool at the end. initSkeleton gathers the options from the
 * virtual getters and creates the skeleton and its player. start launches the thread, whose _step
 * advances the player, poses the skeleton and goes back to the last looped animation after a
 * one-shot. Both pointers stay null when the skeleton cannot be had, so the methods test them
 * before use.
 */
#include "game/skeletons/SkeletonObject.h"

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "services/AssetService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AnimationStateData.h"
#include "skeleton/Skeleton.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("SkeletonObject");
    return l;
}
}  // namespace

// The thread holds the object, so a forgotten object plays on until it stops or is destroyed.
struct SkeletonObjectThread {
    static engine::Task run(std::shared_ptr<SkeletonObject> self) {
        while (self->running) {
            co_await engine::nextFrame();
            // stop may have been called while the thread waited for the frame, so the flag is
            // tested again before stepping.
            if (!self->running) break;
            self->_step(StepDelta());
        }
    }
};

SkeletonObject::SkeletonObject(std::shared_ptr<engine::Layer> layer, const SkeletonObjectSettings& settings, bool build)
    : layer(std::move(layer)), settings(settings) {
    elapsedTime = 0;
    // While this constructor runs, virtual calls reach this class's getters and not a subclass's
    // overrides, so a subclass with its own options must build later.
    if (build) initSkeleton();
}

SkeletonObject::~SkeletonObject() {
    if (_thread) _thread->stop();
    _releaseSkeleton();
}

// Leaves the layer before queueing, as the pool requires. The service may already be gone at
// shutdown, hence the exists test. The reset makes a second call, such as the destructor's after
// destroy, do nothing.
void SkeletonObject::_releaseSkeleton() {
    if (!skeleton) return;
    skeleton->removeFromLayer();
    if (AssetService::exists()) assetService().queueSkeleton(skeleton);
    skeleton.reset();
}

std::map<std::string, std::string> SkeletonObject::strings() const { return settings.spine.strings; }
std::map<std::string, engine::Vec2> SkeletonObject::offsets() const { return settings.spine.offsets; }
std::map<std::string, double> SkeletonObject::text_size() const { return settings.spine.text_size; }
std::map<std::string, spine::Actions> SkeletonObject::actions() const { return {}; }
std::string SkeletonObject::font() const { return config.fonts.default_; }
std::map<std::string, std::string> SkeletonObject::attachmentOverride() const { return {}; }

void SkeletonObject::initSkeleton() {
    spine::SkeletonOptions options;
    options.scale = config.size.unpack(settings.spine.scale);
    options.strings = strings();
    options.offsets = offsets();
    options.text_size = text_size();
    options.actions = actions();
    options.font = font();
    options.attachmentOverride = attachmentOverride();
    options.priority = settings.spine.priority;
    skeleton = assetService().spineSkeleton(settings.spine.file, layer, options);
    if (!skeleton) return;
    animationState =
        std::make_shared<spine::AnimationState>(std::make_shared<spine::AnimationStateData>(skeleton->data));
    skeleton->updateWorldTransform();
    // A pooled skeleton may have been placed by its last owner, so its root starts from zero until
    // position is called.
    skeleton->prop->setLoc(0, 0);
}

void SkeletonObject::position(engine::Vec2 point) {
    if (skeleton) skeleton->prop->setLoc(point + config.size.unpack(settings.offset));
}

void SkeletonObject::switchAnimation(const std::string& name, bool loop, std::function<void()> onFinished) {
    if (!animationState) return;
    auto entry = settings.spine.animations.find(name);
    const std::string& animation = entry == settings.spine.animations.end() ? name : entry->second;
    logger().log("animation " + animation);
    animationState->setAnimation(animation, loop);
    animationLooping = loop;
    // Keeps the logical name, not the resolved one, so the return after a one-shot goes through
    // the settings' lookup again.
    if (loop) previousLoopedAnimation = name;
    if (!loop && onFinished) animationFinishedCallback = std::move(onFinished);
    animationAssigned = true;
}

void SkeletonObject::start() {
    // A second thread would step the player twice per frame.
    if (running) return;
    running = true;
    if (!animationAssigned) switchAnimation("idle", true);
    // shared_from_this needs a shared_ptr that already owns the object, so start cannot be called
    // from a constructor.
    _thread = engine::Engine::get().scheduler.start(SkeletonObjectThread::run(shared_from_this()));
}

void SkeletonObject::_step(double dt) {
    elapsedTime += dt;
    if (!animationState || !skeleton) return;
    // The order matters: time advances first, then the bones take the pose for that time, then
    // their world transforms follow from it.
    animationState->update(dt);
    animationState->apply(*skeleton);
    skeleton->updateWorldTransform();
    const auto& state = *animationState;
    // A one-shot ends on the first frame past its duration: at 1.0 of 1.0 seconds it still plays,
    // at 1.02 it is finished.
    if (animationLooping || !state.current || state.currentTime <= state.current->duration) return;
    // The callback is moved out before it is called, so it fires once.
    auto finished = std::move(animationFinishedCallback);
    animationFinishedCallback = nullptr;
    if (finished) finished();
    // The callback may have destroyed this object: switchAnimation then finds no player.
    if (previousLoopedAnimation) switchAnimation(*previousLoopedAnimation, true);
}

void SkeletonObject::stop() {
    running = false;
    if (_thread) _thread->stop();
    _thread.reset();
}

void SkeletonObject::hide() {
    stop();
    if (skeleton) skeleton->removeFromLayer();
}

void SkeletonObject::show() {
    if (skeleton && layer) skeleton->addToLayer(layer);
}

void SkeletonObject::destroy() {
    stop();
    _releaseSkeleton();
    animationState.reset();
    layer.reset();
}

bool SkeletonObject::handleTouch(const TouchPtr& touch) { return skeleton && skeleton->handleTouch(touch); }
