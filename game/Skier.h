#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/SkierConfig.h"
#include "engine/core/Guard.h"

namespace engine {
class Layer;
class ThreadHandle;
class Transform;
}  // namespace engine
namespace spine {
class AnimationState;
class Skeleton;
}  // namespace spine
class Chaser;
class GameController;
class GameObject;
class SkeletonObject;

// Brek as the player sees him: a skeleton running in place on his own layer, dressed in the
// environment's skin with a hat and the best medal won, replaced by the rocket during a fast
// start. He keeps the lives (fractional while they regenerate) and owns what is drawn round
// him: the chasers that close in one step per lost life, the coach when the lives run out and
// the magnet indicator while the coin magnet lasts. One exists for the whole program.
class Skier {
public:
    static constexpr double ORDER = 100;  // among the world's layers

    explicit Skier(GameController* gameController);
    ~Skier();
    Skier(const Skier&) = delete;
    Skier& operator=(const Skier&) = delete;

    // Sets the skin on the current skeleton, then the hat and the medal.
    void setSkin(const std::string& name);
    // The menu's scale, glided or set at once; zoomOut glides or sets it back to 1.
    void zoomIn(bool animated);
    void zoomOut(bool animated = true);
    // Restores the run state: lives, chasers, hat and medal, the running animation.
    void reset();
    // reset, then the frame loop.
    void start();
    void startAutomated();
    void stop();

    // Takes a life (to the whole number below), or ends the lives with less than one left.
    void onObstacle(GameObject& obstacle);
    // Pulls a coin of the magnet's window up to the skier's height and fades it out.
    void magnetCoin(GameObject& coin);
    void addLife();
    // One frame of regeneration, with the "life_restore" upgrade.
    void regenerateLife();
    // 3, or 4 with the "extra_life" upgrade.
    int maxLives() const;

    // Picks one of the custom hats; applies it unless `dontApply`.
    void selectHat(bool dontApply = false);
    void setupHat();
    void setupMedal();

    // Draws the chaser kinds of a new run.
    void newChasers();
    void showChasers();
    void hideChasers();
    void startChasers();
    void stopChasers();
    void positionChasers();

    void showMagnet();
    void hideMagnet();
    // Called every frame of the fast start; builds the rocket on the first.
    void ffwdStart();
    // The rocket's exit, then the normal skier and the chasers after its duration.
    void ffwdStop();
    void showCoach();
    void hideCoach();
    // Leaving a run: the chasers, the magnet indicator, the coach, the rocket and the
    // invulnerability go at once, since the run's delayed steps that would end them never come.
    void leaveRun();

    void initSkier();
    void initSkierFfwd();
    void initCoach();
    void removeCoach();

    GameController* gameController;
    std::shared_ptr<engine::Layer> layer;
    std::shared_ptr<engine::Transform> camera;
    const SkierConfig& settings;
    double offset;  // x on the screen in pixels
    std::shared_ptr<spine::Skeleton> skierSkeleton;
    std::shared_ptr<spine::AnimationState> skierAnimationState;
    bool ffwdMode = false;
    bool stoppingFfwd = false;
    std::optional<std::string> skin;
    std::optional<std::string> hat;
    std::optional<std::string> medal;  // the medal worn, if any
    double lives = 3;
    bool godmode;
    std::vector<std::string> chaserTypes;
    std::vector<std::shared_ptr<Chaser>> chasers;
    bool chasersVisible = false;
    double chasersOffset = 0;  // pixels added to every chaser; negative while they catch up
    std::shared_ptr<SkeletonObject> magnetObject;
    std::shared_ptr<spine::Skeleton> coachSkeleton;
    std::shared_ptr<spine::AnimationState> coachAnimationState;
    bool coachVisible = false;
    bool animate = false;

private:
    // The animation name of a role of the default speed's table.
    const std::string& _animation(const std::string& role) const;
    void _frame(double dt);
    // 0 while a screen is current or the tutorial card shows, else the controller's factor.
    double _animationSpeed() const;
    bool _dialogCurrent() const;
    // The chasers may show: not during the rocket, unless its exit has begun with no screen up.
    bool _chasersMayShow() const;
    void _setSlotShown(const std::string& slot, bool shown);
    void _takeSkeleton(const std::string& file);

    double _zoom = 1;
    std::shared_ptr<engine::ThreadHandle> _thread;
    engine::Guard<Skier> _guard{this};
    friend struct SkierLoop;
};
