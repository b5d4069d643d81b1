#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Vec2.h"
#include "game/dialogs/ButtonPress.h"
#include "touches/Touch.h"

namespace engine {
class Layer;
class ThreadHandle;
}  // namespace engine
namespace spine {
class AnimationState;
class Skeleton;
struct Actions;
}  // namespace spine
class GameController;

// The main menu over the demo world: an animated logo and a panel of buttons with a random
// two-line slogan. Its buttons start a run, open the info screens and the social pages, and
// switch sound effects and music.
class Menu : public TouchReceiver {
public:
    // Builds both skeletons on the menu's layer and starts.
    explicit Menu(GameController* gameController);
    ~Menu() override;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // A new slogan and the entrance from the beginning; starts the animation thread once.
    void start();
    void stop();
    void reset();
    // Take both skeletons off the layer while a screen is shown, and put them back.
    void hide();
    void show();
    bool handleTouch(const TouchPtr& touch) override;
    // The window point at the middle of a slot's image while the menu is shown, for a finger.
    std::optional<engine::Vec2> slotCentre(const std::string& slot) const;

    void toggleSound();
    void toggleMusic();
    void updateSoundButtonStates();
    void randomPhrases();

    const std::shared_ptr<engine::Layer>& layer() const { return _layer; }
    const std::shared_ptr<spine::Skeleton>& logoSkeleton() const { return _logoSkeleton; }
    const std::shared_ptr<spine::Skeleton>& buttonsSkeleton() const { return _buttonsSkeleton; }
    const std::shared_ptr<spine::AnimationState>& logoAnimationState() const { return _logoAnimationState; }
    const std::shared_ptr<spine::AnimationState>& buttonsAnimationState() const { return _buttonsAnimationState; }
    double buttonsScale() const { return _buttonsScale; }
    const std::array<std::string, 2>& phrases() const { return _phrases; }
    bool animate() const { return _animate; }
    bool visible() const { return _visible; }
    GameController* gameController() const { return _gameController; }

private:
    std::array<std::string, 2> _pickPhrases() const;
    std::map<std::string, spine::Actions> _actions();
    void _advance(spine::Skeleton& skeleton, spine::AnimationState& state,
                  const std::map<std::string, std::string>& animations, double dt);

    std::shared_ptr<engine::Layer> _layer;
    std::shared_ptr<spine::Skeleton> _logoSkeleton;
    std::shared_ptr<spine::Skeleton> _buttonsSkeleton;
    std::shared_ptr<spine::AnimationState> _logoAnimationState;
    std::shared_ptr<spine::AnimationState> _buttonsAnimationState;
    double _buttonsScale = 1;
    std::array<std::string, 2> _phrases;
    bool _animate = false;
    bool _visible = false;
    GameController* _gameController;
    ButtonPress _buttons;
    std::shared_ptr<engine::ThreadHandle> _thread;
    engine::Guard<Menu> _guard{this};
    friend struct MenuThread;
};
