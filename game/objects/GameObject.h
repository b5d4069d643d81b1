#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/levels/ObjectKind.h"
#include "engine/core/Vec2.h"
#include "touches/Touch.h"

namespace engine {
class Layer;
class Prop;
class ThreadHandle;
class Transform;
}  // namespace engine
namespace spine {
class AnimationState;
class Skeleton;
}  // namespace spine
class Parallax;
class World;

// Anything a parallax layer places on the track: an image or a skeleton built from its kind's
// row of the object table. Plain objects are scenery; the subclasses answer touches and can be
// disabled. Held by shared_ptr: its per-frame threads and the delayed release keep it alive.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    enum class AssetType { IMAGE, SPINE };

    // Builds the asset from the row of `type`, which must exist in config.game.objects.
    GameObject(const std::string& type, Parallax* parallax);
    // The same, given that row.
    GameObject(const std::string& type, const ObjectKind& kind, Parallax* parallax);
    virtual ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Stores the track position (layer pixels) and places the asset at it plus the kind's offset.
    void position(double x, double y);
    // Begins the idle life; ignored while running and after stop.
    virtual void start();
    // Ends the life for good; a skeleton goes back to the pool after the slide-away time.
    virtual void stop();
    // A touch over one of the object's props; called once per prop under the finger.
    virtual void handleTouch(const TouchPtr& touch) {}
    // Ends the active life; what the flag means depends on the class. Scenery ignores it.
    virtual void disable(bool flag) {}

    // Plays one of the row's animations for the logical name; a missing name is logged and the
    // current animation goes on (false).
    bool switchAnimation(const std::string& name, bool loop, std::function<void()> onFinished = {});
    void resumeLoopedAnimation(const std::string& name) { previousLoopedAnimation = name; }
    void disableResumeLoopedAnimation() { previousLoopedAnimation.reset(); }
    // Shows the row's image of that name; a missing name leaves the prop as it is.
    void switchImage(const std::string& name);
    // Advances the animation player by that many seconds and poses the skeleton.
    void updateAnimationTime(double seconds);

    // The image prop of an image object, else null.
    engine::Prop* imageProp() const;

    const std::string type;
    const ObjectKind& settings;
    // Expires with the layer, which may go while the object still slides away.
    std::weak_ptr<Parallax> parallax;
    AssetType assetType;
    // The image prop, or the skeleton's root node.
    std::shared_ptr<engine::Transform> prop;
    // Absent once the object has given its skeleton back.
    std::shared_ptr<spine::Skeleton> skeleton;
    std::shared_ptr<spine::AnimationState> animationState;
    engine::Vec2 pos;
    engine::Vec2 loc;  // skeletons: pos plus the scaled offset
    bool running = false;
    bool stopped = false;
    bool idle = false;
    bool animationLooping = false;
    std::optional<std::string> previousLoopedAnimation;
    std::function<void()> animationFinishedCallback;
    double skipTime = 0;    // seconds of idle animation skipped at start (chains)
    size_t spawnOrder = 0;  // its place among its layer's spawns; the layer's list keeps it
    bool activated = false;

    // Kind flags and the active life of obstacles, coins and pickups; scenery is never active.
    bool isObstacle = false;
    bool isCoin = false;
    bool isMagnet = false;
    bool isHealth = false;
    bool active = false;
    int taps = 0;  // touch-downs counted on the object

protected:
    virtual void onTap(const TouchPtr& touch) {}
    virtual void onTouchMove(const TouchPtr& touch) {}
    virtual void onSwipe(const TouchPtr& touch) {}

    // Coins and pickups: every touch-down counts a tap and taps; moves go to onSwipe.
    void pickupTouch(const TouchPtr& touch);
    // Shows a collected coin or pickup: the grey colour, or the one-shot animation played out.
    void showCollected(const std::string& animation);
    // Plays the one-shot animation out at the plain frame time, with no return to a loop.
    void playOutcome(const std::string& animation);
    // The parallax's layer and world; null once the parallax has let them go or is gone.
    std::shared_ptr<engine::Layer> layer() const;
    World* world() const;
    // Picks one key of a sound entry at random and plays it.
    static void playSoundChoice(const SoundChoice& choice);
    // Adds 1 to an achievement counter (skipped while the controller has no tracker).
    static void reportIncrement(const std::string& key);

private:
    void _setupAsset();
    // Links every prop not yet linked to this object in the parallax: a skeleton makes a
    // drawable the first time an attachment shows, so new ones are linked as they appear.
    void _linkProps();
    void _unlinkProps();
    void _advance(double seconds);
    void _release();

    std::vector<const engine::Prop*> _linked;
    size_t _linkedDrawables = 0;
    std::shared_ptr<engine::ThreadHandle> _idleThread;
    std::shared_ptr<engine::ThreadHandle> _outcomeThread;

    friend struct GameObjectThreads;
};
