#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Guard.h"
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
class SkeletonObject;

// First-time hints: the run stops, a tablet drops in with a title and an instruction, the
// screen is tinted (around the obstacle, for obstacle hints) and a finger shows the gesture.
// Each class is recorded in the player's record the moment it is shown, so it shows once.
class Ftue : public TutorialTouchReceiver {
public:
    Ftue();
    ~Ftue() override;
    Ftue(const Ftue&) = delete;
    Ftue& operator=(const Ftue&) = delete;

    // Nothing without a class or while a hint is displayed. `point` is in window pixels;
    // without one the hint points at the centre of the screen.
    void showFtue(const std::string& ftueClass, std::optional<engine::Vec2> point) override;
    void hideFtue() override;
    // Takes the hint away at once, whatever its age, with no disappearance and no next hint:
    // the mode it was shown in is ending.
    void clear();
    // Never consumes the touch: the world gets it too.
    bool handleTouch(const TouchPtr& touch) override;

    bool displayed() const override { return _displayed; }
    double displayedTime() const override { return _displayedTime; }
    std::optional<std::string> ftueClass() const override { return _ftueClass; }
    const FtueClass* classSettings() const { return _classSettings; }
    // The window rectangle of the hole the tint leaves round an obstacle while its hint shows.
    std::optional<engine::Rect> spotlight() const;
    // Where the finger and the tinter were put for the current or last hint, layer coordinates.
    engine::Vec2 hintPoint() const { return _hintPoint; }

    const std::shared_ptr<engine::Layer>& layer() const { return _layer; }
    // The tablet, the finger and the tinter: skeletons on the tutorial's layer that play their
    // animations while shown.
    SkeletonObject& tablet() { return *_tablet; }
    SkeletonObject& finger() { return *_finger; }
    SkeletonObject& tinter() { return *_tinter; }

private:
    void _finishDisappearing(long long shown, long long hide);

    std::shared_ptr<engine::Layer> _layer;
    std::shared_ptr<SkeletonObject> _tablet;
    std::shared_ptr<SkeletonObject> _finger;
    std::shared_ptr<SkeletonObject> _tinter;
    bool _displayed = false;
    double _displayedTime = 0;
    const FtueClass* _classSettings = nullptr;
    std::optional<std::string> _ftueClass;
    engine::Vec2 _hintPoint{0, 0};
    // Counts the hints shown, so that a delayed end only ends the hint it was meant for.
    long long _shown = 0;
    long long _hides = 0;  // hides asked for, each with its own delayed end
    engine::Guard<Ftue> _guard{this};
};
