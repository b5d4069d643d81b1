#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "game/TouchRoute.h"

namespace engine {
class Layer;
class ThreadHandle;
}  // namespace engine
namespace spine {
class AnimationState;
class Skeleton;
}  // namespace spine
struct FtueClass;
struct SkeletonObjectSettings;

// First-time hints: the run stops, a tablet drops in with a title and an instruction, the
// screen is tinted (around the obstacle, for obstacle hints) and a finger shows the gesture.
// Each class is recorded in the player's record the moment it is shown, so it shows once.
class Ftue : public TutorialTouchReceiver {
public:
    // One of the tablet, the finger and the tinter: a skeleton on the tutorial's layer that
    // plays its animation on a per-frame thread while shown.
    class Part {
    public:
        Part(const std::shared_ptr<engine::Layer>& layer, const SkeletonObjectSettings& settings);
        ~Part();
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;
        // The point plus the scaled offset, in layer coordinates.
        void position(engine::Vec2 point);
        // A name the settings' animations lack is taken as the animation's own name. A one-shot
        // holds its last pose.
        void switchAnimation(const std::string& name, bool loop);
        void start();
        void stop();
        void show();
        void hide();

        const SkeletonObjectSettings& settings;
        std::shared_ptr<engine::Layer> layer;
        std::shared_ptr<spine::Skeleton> skeleton;
        std::shared_ptr<spine::AnimationState> animationState;
        bool visible = true;
        bool running = false;

    private:
        std::shared_ptr<engine::ThreadHandle> _thread;
        friend struct FtuePartThread;
    };

    Ftue();
    ~Ftue() override;
    Ftue(const Ftue&) = delete;
    Ftue& operator=(const Ftue&) = delete;

    // Nothing without a class or while a hint is displayed. `point` is in window pixels;
    // without one the hint points at the centre of the screen.
    void showFtue(const std::string& ftueClass, std::optional<engine::Vec2> point) override;
    void hideFtue() override;
    // Never consumes the touch: the world gets it too.
    bool handleTouch(const TouchPtr& touch) override;

    bool displayed() const override { return _displayed; }
    double displayedTime() const override { return _displayedTime; }
    std::optional<std::string> ftueClass() const override { return _ftueClass; }
    const FtueClass* classSettings() const { return _classSettings; }
    // Where the finger and the tinter were put for the current or last hint, layer coordinates.
    engine::Vec2 hintPoint() const { return _hintPoint; }

    const std::shared_ptr<engine::Layer>& layer() const { return _layer; }
    Part& tablet() { return *_tablet; }
    Part& finger() { return *_finger; }
    Part& tinter() { return *_tinter; }

private:
    void _finishDisappearing(long long shown, long long hide);

    std::shared_ptr<engine::Layer> _layer;
    std::unique_ptr<Part> _tablet;
    std::unique_ptr<Part> _finger;
    std::unique_ptr<Part> _tinter;
    bool _displayed = false;
    double _displayedTime = 0;
    const FtueClass* _classSettings = nullptr;
    std::optional<std::string> _ftueClass;
    engine::Vec2 _hintPoint{0, 0};
    // Counts the hints shown, so that a delayed end only ends the hint it was meant for.
    long long _shown = 0;
    long long _hides = 0;  // hides asked for, each with its own delayed end
    std::shared_ptr<Ftue*> _self;
};
