/*
 * Gives a track object its visible asset and runs its life from construction to release. The
 * constructor builds an image prop or a skeleton, position() places it, and start() hands a
 * skeleton to the idle coroutine, which advances the animation every frame through _advance(). The
 * flags running, stopped and idle are how start(), stop() and the subclasses steer the two
 * coroutines, which read them again after each frame wait. A skeleton should be positioned before
 * it starts, because the idle slide moves around loc. After stop() an image leaves its layer at
 * once, while a skeleton stays for the slide time and then returns to the asset service.
 */
#include "game/objects/GameObject.h"

#include <cmath>
#include <stdexcept>

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "game/AchTracker.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Parallax.h"
#include "game/RunRules.h"
#include "services/AssetService.h"
#include "services/AudioService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AnimationStateData.h"
#include "skeleton/Skeleton.h"

namespace {

LoggerProxy& logger() {
    static LoggerProxy& log = LoggingService::get().getLogger("GameObject");
    return log;
}

// Throws for an unknown type, so the settings reference is bound to an existing row. That row is
// not copied and has to outlive the object.
const ObjectKind& kindOf(const std::string& type) {
    const ObjectKind* kind = config.game.object(type);
    if (!kind) throw std::invalid_argument("No object kind " + type);
    return *kind;
}

// Without a controller the speed is 1, so objects also animate outside a run.
double animationSpeed() { return gameController ? gameController->rules().animationSpeed() : 1; }

}  // namespace

// The per-frame threads hold the object, so it lives until they end.
struct GameObjectThreads {
    static engine::Task idle(std::shared_ptr<GameObject> self) {
        auto& engine = engine::Engine::get();
        double slide = config.size.unpack(config.game.object_slide_distance);
        double duration = config.game.object_slide_duration;
        if (self->settings.slide_up) {
            self->prop->setLoc(self->loc.x, self->loc.y - slide);
            co_await engine::waitTween(engine.tweens.seekLoc(self->prop, self->loc, duration));
        }
        // Ends when stop() clears running or when a subclass clears idle. In the second case the
        // slide below runs while the outcome animation is still playing.
        while (self->idle && self->running) {
            co_await engine::nextFrame();
            // The flags and the skeleton can change while the coroutine is suspended, so they are
            // tested again before anything is advanced.
            if (!self->idle || !self->running || !self->skeleton) break;
            self->_advance(StepDelta() * animationSpeed());
            auto& state = *self->animationState;
            // A one-shot counts as finished only once its time is past the duration: at 0.5 s
            // long, 0.5 is not yet the end and 0.52 is.
            if (!self->animationLooping && state.current && state.currentTime > state.current->duration) {
                // The callback is moved out and cleared before it runs, so it fires once and may
                // itself set a new one through switchAnimation().
                auto finished = std::move(self->animationFinishedCallback);
                self->animationFinishedCallback = nullptr;
                if (finished) finished();
                if (self->previousLoopedAnimation) self->switchAnimation(*self->previousLoopedAnimation, true);
            }
        }
        if (self->skeleton && self->settings.slide_up)
            co_await engine::waitTween(engine.tweens.seekLoc(self->prop, {self->loc.x, self->loc.y + slide}, duration));
    }

    static engine::Task outcome(std::shared_ptr<GameObject> self) {
        // Runs until the one-shot reaches its duration, leaving the last pose standing. It neither
        // calls the finish callback nor returns to a loop.
        while (!self->stopped && self->skeleton && self->animationState->current &&
               self->animationState->currentTime < self->animationState->current->duration) {
            co_await engine::nextFrame();
            if (self->stopped || !self->skeleton) break;
            self->_advance(StepDelta());
        }
    }
};

GameObject::GameObject(const std::string& type, Parallax* parallax) : GameObject(type, kindOf(type), parallax) {}

GameObject::GameObject(const std::string& type, const ObjectKind& kind, Parallax* parallax)
    : type(type),
      settings(kind),
      parallax(parallax ? parallax->weak_from_this() : std::weak_ptr<Parallax>()),
      assetType(settings.images.empty() ? AssetType::SPINE : AssetType::IMAGE) {
    _setupAsset();
}

GameObject::~GameObject() {
    if (_idleThread) _idleThread->stop();
    if (_outcomeThread) _outcomeThread->stop();
    // The parallax may be gone by now: only the skeleton, which holds its layer weakly, is touched.
    if (skeleton) skeleton->removeFromLayer();
}

void GameObject::_setupAsset() {
    if (assetType == AssetType::IMAGE) {
        auto image = std::make_shared<engine::Prop>();
        // Must be set before switchImage(), which reaches the image through prop.
        prop = image;
        switchImage("default");
        if (auto target = layer()) target->insertProp(image);
        _linkProps();
        return;
    }
    // A row with neither images nor a spine entry leaves prop and skeleton null, which is why the
    // later methods test skeleton first.
    if (!settings.spine) return;
    spine::SkeletonOptions options;
    options.scale = config.size.unpack(settings.spine->scale);
    // An activatable kind gets its skeleton without a layer; the others are given the parallax's
    // layer here.
    skeleton = assetService().spineSkeleton(settings.spine->file, settings.activatable ? nullptr : layer(), options);
    if (!skeleton) return;
    if (settings.spine->skin) skeleton->setSkin(settings.spine->skin);
    animationState =
        std::make_shared<spine::AnimationState>(std::make_shared<spine::AnimationStateData>(skeleton->data));
    skeleton->updateWorldTransform();
    prop = skeleton->prop;
}

engine::Prop* GameObject::imageProp() const {
    // The cast holds because _setupAsset() stores an engine::Prop in prop for image objects only.
    return assetType == AssetType::IMAGE ? static_cast<engine::Prop*>(prop.get()) : nullptr;
}

std::shared_ptr<engine::Layer> GameObject::layer() const {
    auto placed = parallax.lock();
    return placed ? placed->layer : nullptr;
}

World* GameObject::world() const {
    auto placed = parallax.lock();
    return placed ? placed->world : nullptr;
}

void GameObject::playSoundChoice(const SoundChoice& choice) {
    if (choice.empty()) return;
    // Both bounds can be drawn: four keys give 0 to 3. The empty case has to leave earlier, as it
    // would ask for 0 to -1.
    int pick = engine::Engine::get().random.range(0, static_cast<int>(choice.size()) - 1);
    audioService().playSound(choice[pick]);
}

void GameObject::switchImage(const std::string& name) {
    auto image = settings.images.find(name);
    // Skeleton objects leave here too, since their image table is empty, so the imageProp() call
    // below does not meet null.
    if (image == settings.images.end()) return;
    auto deck = assetService().deckForImage(image->second);
    auto [x0, y0, x1, y1] = config.size.unpackHalves(settings.size.value_or(engine::Vec2{0, 0}));
    deck->setRect(x0, y0, x1, y1);
    imageProp()->setDeck(deck);
}

void GameObject::position(double x, double y) {
    pos = {x, y};
    engine::Vec2 at = pos + config.size.unpack(settings.offset);
    if (assetType == AssetType::IMAGE) {
        imageProp()->setLoc(at);
        // A larger y gives a lower priority, so objects further up the layer are drawn behind.
        imageProp()->setPriority(-y);
        return;
    }
    if (!skeleton) return;
    // Kept as the resting point that the idle coroutine slides to and from.
    loc = at;
    skeleton->prop->setLoc(loc);
    // Drawables carry their draw index plus the skeleton's priority.
    double shift = -y - skeleton->priority;
    skeleton->priority = -y;
    // Moving by the difference keeps the draw order inside the skeleton. Going from y 100 to y 120
    // gives a shift of -20, so the drawable with index 3 goes from -97 to -117.
    for (const auto& drawable : skeleton->props) drawable->prop->setPriority(drawable->prop->priority() + shift);
    skeleton->updateWorldTransform();
}

bool GameObject::switchAnimation(const std::string& name, bool loop, std::function<void()> onFinished) {
    if (!animationState || !skeleton) return false;
    auto entry = settings.spine->animations.find(name);
    if (entry == settings.spine->animations.end() || entry->second.empty()) {
        logger().log("Animation not found for " + type + ": " + name);
        return false;
    }
    const auto& names = entry->second;
    // Built after its spawn, an object takes the pick its spawn drew for it.
    auto placed = parallax.lock();
    // Taken only after the name has been found and has entries. TapObstacle::constructionDraws()
    // skips its draw in the same cases, so the two must change together or the drawn numbers go to
    // the wrong objects.
    std::optional<int> drawn = placed ? placed->takeDrawnAhead() : std::nullopt;
    int pick = drawn ? *drawn : engine::Engine::get().random.range(0, static_cast<int>(names.size()) - 1);
    animationState->setAnimation(names[pick], loop);
    animationLooping = loop;
    // A one-shot leaves this name alone, which lets the idle coroutine return to the loop that was
    // playing before it.
    if (loop) previousLoopedAnimation = name;
    if (!loop && onFinished) animationFinishedCallback = std::move(onFinished);
    // Clears what the previous animation left on bones and slots that the new one does not key.
    skeleton->setToBindPose();
    return true;
}

void GameObject::updateAnimationTime(double seconds) { _advance(seconds); }

void GameObject::_advance(double seconds) {
    if (!animationState || !skeleton) return;
    // The order matters: time first, then the pose taken from it, then the world transforms
    // computed from the pose.
    animationState->update(seconds);
    animationState->apply(*skeleton);
    skeleton->updateWorldTransform();
    // Not before start(), and not after stop(), which has already unlinked the props.
    if (running && !stopped) _linkProps();
}

void GameObject::start() {
    // A stopped object cannot be started again, as its asset has been given up.
    if (running || stopped) return;
    running = true;
    if (assetType == AssetType::IMAGE) {
        idle = true;
        return;
    }
    if (!skeleton) return;
    switchAnimation("idle", true);
    // Starts copies of a kind at different phases: a random_timing of 0.5 draws 1 to 500 and skips
    // 0.001 to 0.5 seconds.
    if (settings.random_timing)
        updateAnimationTime(
            engine::Engine::get().random.range(1, static_cast<int>(std::lround(*settings.random_timing * 1000))) /
            1000.0);
    if (skipTime != 0) updateAnimationTime(skipTime);
    idle = true;
    // When no time was skipped above, nothing has been linked yet, and the slide-in would pass
    // without a call to _advance().
    _linkProps();
    // shared_from_this() needs a shared_ptr owner, so the coroutine cannot be started from the
    // constructor.
    _idleThread = engine::Engine::get().scheduler.start(GameObjectThreads::idle(shared_from_this()));
}

void GameObject::stop() {
    running = false;
    stopped = true;
    _unlinkProps();
    if (assetType == AssetType::IMAGE) {
        if (auto* image = imageProp(); image && image->layer()) image->layer()->removeProp(image);
        return;
    }
    if (!skeleton) return;
    // The lambda owns the object for the length of the slide, so the skeleton is still there while
    // the idle coroutine moves it out.
    performAfterDelay(config.game.object_slide_duration, [self = shared_from_this()] { self->_release(); });
}

void GameObject::_release() {
    // Makes a repeated release harmless, for instance after a second stop().
    if (!skeleton) return;
    skeleton->removeFromLayer();
    // The pool hands it out with priority 0: take this object's share out of the drawables.
    for (const auto& drawable : skeleton->props)
        drawable->prop->setPriority(drawable->prop->priority() - skeleton->priority);
    // Cleared only after the loop, which needs the old value: at priority -120 a drawable at -117
    // goes back to its index, 3.
    skeleton->priority = 0;
    assetService().queueSkeleton(skeleton);
    // From here the skeleton may serve another object, so this one drops it; the coroutines take
    // the null as their end.
    skeleton.reset();
}

void GameObject::_linkProps() {
    // Called every frame: the layer is looked up only when there is something new to link.
    bool images = assetType == AssetType::IMAGE;
    if (images ? !_linked.empty() : (!skeleton || _linkedDrawables >= skeleton->props.size())) return;
    auto placed = parallax.lock();
    if (!placed) return;
    if (images) {
        _linked.push_back(imageProp());
        placed->linkProp(imageProp(), this);
        return;
    }
    // Continues where the last call ended: with 5 linked and 7 present, only indices 5 and 6 are
    // added. This relies on new drawables being appended.
    for (; _linkedDrawables < skeleton->props.size(); ++_linkedDrawables) {
        const engine::Prop* drawn = skeleton->props[_linkedDrawables]->prop.get();
        _linked.push_back(drawn);
        placed->linkProp(drawn, this);
    }
}

void GameObject::_unlinkProps() {
    if (auto placed = parallax.lock())
        for (const engine::Prop* linked : _linked) placed->unlinkProp(linked);
    _linked.clear();
}

// Called once per prop under the finger, so one touch-down on a skeleton can count several taps
// and reach onTap() several times.
void GameObject::pickupTouch(const TouchPtr& touch) {
    if (touch->getTouchType() == Touch::TOUCH_DOWN) {
        ++taps;
        onTap(touch);
    } else if (touch->getTouchType() == Touch::TOUCH_MOVE) {
        onSwipe(touch);
    }
}

void GameObject::showCollected(const std::string& animation) {
    if (assetType == AssetType::IMAGE) {
        imageProp()->setColor(0.5f, 0.5f, 0.5f, 0.5f);
        return;
    }
    playOutcome(animation);
}

void GameObject::playOutcome(const std::string& animation) {
    // Done first, so that a finished outcome has no loop to fall back to.
    disableResumeLoopedAnimation();
    if (!switchAnimation(animation, false)) return;
    // Two outcome coroutines would both advance the same animation state and play it too fast.
    if (_outcomeThread) _outcomeThread->stop();
    _outcomeThread = engine::Engine::get().scheduler.start(GameObjectThreads::outcome(shared_from_this()));
}

void GameObject::reportIncrement(const std::string& key) {
    if (AchTracker* tracker = gameController ? gameController->achTracker() : nullptr) tracker->reportIncrement(key, 1);
}
