#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "config/SkeletonObjectSettings.h"
#include "engine/core/Vec2.h"
#include "skeleton/Actions.h"
#include "touches/Touch.h"

namespace engine {
class Layer;
class ThreadHandle;
}  // namespace engine
namespace spine {
class AnimationState;
class Skeleton;
}  // namespace spine

// One small animated thing on a layer (a chaser, a medal, a toast, the magnet indicator):
// a skeleton built from a settings record, placed by the owner, playing and chaining its
// animations on a per-frame thread at the plain frame time. Held by shared_ptr: its thread
// and delayed ends keep it alive until it is stopped or destroyed.
class SkeletonObject : public std::enable_shared_from_this<SkeletonObject> {
public:
    // Builds the skeleton at once unless `build` is false: subclasses whose options depend on
    // their own fields call initSkeleton at the end of their constructor.
    SkeletonObject(std::shared_ptr<engine::Layer> layer, const SkeletonObjectSettings& settings, bool build = true);
    virtual ~SkeletonObject();
    SkeletonObject(const SkeletonObject&) = delete;
    SkeletonObject& operator=(const SkeletonObject&) = delete;

    // Takes the skeleton into the layer at {0, 0}, with its animation player; not animating.
    void initSkeleton();
    // Puts the skeleton's root at the point plus the scaled offset.
    void position(engine::Vec2 point);
    // A logical name missing from the settings' animations is used as the animation name.
    void switchAnimation(const std::string& name, bool loop, std::function<void()> onFinished = {});
    // Loops "idle" when nothing was assigned; nothing when running.
    void start();
    void stop();
    // Stops and takes the skeleton out of the layer; show puts it back, still.
    void hide();
    void show();
    // Stops and drops layer, skeleton and player for good; the skeleton goes back to the pool.
    void destroy();
    bool handleTouch(const TouchPtr& touch);

    std::shared_ptr<engine::Layer> layer;
    const SkeletonObjectSettings settings;
    std::shared_ptr<spine::Skeleton> skeleton;
    std::shared_ptr<spine::AnimationState> animationState;
    bool animationLooping = false;
    std::optional<std::string> previousLoopedAnimation;  // logical name to return to after a one-shot
    std::function<void()> animationFinishedCallback;
    bool animationAssigned = false;
    double elapsedTime = 0;  // seconds the thread has run
    bool running = false;

protected:
    // The skeleton options, as subclasses want them.
    virtual std::map<std::string, std::string> strings() const;
    virtual std::map<std::string, engine::Vec2> offsets() const;
    virtual std::map<std::string, double> text_size() const;
    virtual std::map<std::string, spine::Actions> actions() const;
    virtual std::string font() const;
    virtual std::map<std::string, std::string> attachmentOverride() const;

private:
    // One frame of the thread: time, pose, and the end of a one-shot.
    void _step(double dt);
    void _releaseSkeleton();

    std::shared_ptr<engine::ThreadHandle> _thread;
    friend struct SkeletonObjectThread;
};
