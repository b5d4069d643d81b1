/*
 * Runs the main menu: two skeletons, the logo and the buttons, on one layer. The constructor
 * builds both and calls start(), which resets them to their entrance animation and starts a thread
 * that advances them each frame until stop() or destruction. Button releases go through the
 * actions made in _actions() to the game controller, the audio service or a web page. Hiding and
 * showing only take the skeletons off the layer and put them back, separately from the thread.
 */
#include "game/Menu.h"

#include <map>

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "services/AssetService.h"
#include "services/AudioService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AnimationStateData.h"
#include "skeleton/Skeleton.h"

namespace {
// Fetched on the first call and kept, so the logging service is not needed during static
// initialization.
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("Menu");
    return l;
}

// Seconds over which the entrance animations blend into their idle loops.
constexpr double ENTRANCE_MIX = 0.3;
}  // namespace

// Holds the menu weakly across each wait and locks it for one frame's work only, so the thread
// does not keep it alive. A lost menu or a cleared _animate ends the loop.
struct MenuThread {
    static engine::Task run(std::weak_ptr<Menu> alive) {
        while (true) {
            co_await engine::nextFrame();
            auto self = alive.lock();
            if (!self || !self->_animate) break;
            double dt = StepDelta();
            const MenuConfig& settings = config.game.menu;
            if (self->_logoSkeleton)
                self->_advance(*self->_logoSkeleton, *self->_logoAnimationState, settings.logo.animations, dt);
            if (self->_buttonsSkeleton)
                self->_advance(*self->_buttonsSkeleton, *self->_buttonsAnimationState, settings.buttons.animations, dt);
        }
    }
};

// The button helper gets a function rather than a pointer because the skeleton is created later,
// in the constructor's body.
Menu::Menu(GameController* gameController)
    : _gameController(gameController),
      _buttons(
          config.game.menu.highlighting, [this] { return _buttonsSkeleton.get(); }, logger()) {
    const MenuConfig& settings = config.game.menu;
    _layer = std::make_shared<engine::Layer>();
    _layer->setViewport(MAIN_VIEWPORT);
    _logoSkeleton = assetService().spineSkeleton(
        settings.logo.spine, _layer, spine::SkeletonOptions{.scale = config.size.unpack(settings.logo.scale)});

    _buttonsScale = config.size.unpack(settings.buttons.scale);
    // These lines only serve to build the text boxes: start() below reaches randomPhrases()
    // through reset() and picks again.
    _phrases = _pickPhrases();
    spine::SkeletonOptions options;
    options.scale = _buttonsScale;
    options.actions = _actions();
    options.ignoreText = settings.buttons.ignoreText;
    options.strings = settings.buttons.strings;
    // Both tags of a pair must carry the same line, here and in randomPhrases().
    options.strings["AHOY"] = options.strings["AHOY_SH"] = _phrases[0];
    options.strings["DREAM"] = options.strings["DREAM_SH"] = _phrases[1];
    options.offsets = settings.buttons.offsets;
    _buttonsSkeleton = assetService().spineSkeleton(settings.buttons.spine, _layer, options);
    // Matches the skeletons, which were built with the layer, so a show() now returns early.
    _visible = true;
    start();
}

Menu::~Menu() {
    if (_thread) _thread->stop();
}

// Calling it while the thread runs replays the entrance without starting a second thread, which
// would advance the animations twice per frame.
void Menu::start() {
    reset();
    if (_thread && _thread->isRunning()) return;
    _animate = true;
    _thread = engine::Engine::get().scheduler.start(MenuThread::run(_guard.handle()));
}

void Menu::stop() {
    _animate = false;
    if (_thread) _thread->stop();
    _thread.reset();
}

void Menu::reset() {
    const MenuConfig& settings = config.game.menu;
    randomPhrases();
    engine::Vec2 logo = config.size.unpack(settings.logo.position);
    // The logo is placed relative to the upper screen edge, so a negative y lies below it. The
    // buttons are placed from the layer's origin, with a part that does not scale.
    if (_logoSkeleton) _logoSkeleton->prop->setLoc(logo.x, SCREEN_HEIGHT + logo.y);
    engine::Vec2 buttons = config.size.unpack(settings.buttons.position) + settings.buttons.positionAddAbs;
    if (_buttonsSkeleton) _buttonsSkeleton->prop->setLoc(buttons);

    auto animate = [](const std::shared_ptr<spine::Skeleton>& skeleton,
                      const std::map<std::string, std::string>& names) {
        auto data = std::make_shared<spine::AnimationStateData>(skeleton->data);
        // The mix must be as long as the lead with which _advance() starts the idle loop; both use
        // ENTRANCE_MIX. A missing "assemble" or "idle" name throws.
        data->setMix(names.at("assemble"), names.at("idle"), ENTRANCE_MIX);
        auto state = std::make_shared<spine::AnimationState>(data);
        state->setAnimation(names.at("assemble"), false);
        // The bind pose clears what an earlier animation left on the skeleton. Applying the new
        // state at time 0 and updating the transforms then gives the entrance's first pose before
        // the thread's next step.
        skeleton->setToBindPose();
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
        return state;
    };
    if (_logoSkeleton) _logoAnimationState = animate(_logoSkeleton, settings.logo.animations);
    if (_buttonsSkeleton) _buttonsAnimationState = animate(_buttonsSkeleton, settings.buttons.animations);

    // The sound settings are read when the delay ends, so a switch made in between is respected.
    // The guard handle stands in for a captured this.
    performAfterDelay(ENTRANCE_MIX,
                      engine::guarded(_guard.handle(), [](Menu& menu) { menu.updateSoundButtonStates(); }));
}

// The pose is applied before the switch is tested, so the idle loop first shows a frame later. An
// entrance of 1.5 s switches once its time reaches 1.2 s; from then on the current name is the
// idle one, and the test fails, so the loop is not restarted.
void Menu::_advance(spine::Skeleton& skeleton, spine::AnimationState& state,
                    const std::map<std::string, std::string>& animations, double dt) {
    state.update(dt);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
    // The idle loop starts while the entrance still has its last 0.3 s to play: the two mix.
    if (state.current && state.current->name == animations.at("assemble") &&
        state.currentTime >= state.current->duration - ENTRANCE_MIX)
        state.setAnimation(animations.at("idle"), true);
}

// The thread goes on advancing the animations while the menu is hidden; stop() is what halts them.
void Menu::hide() {
    if (!_visible) return;
    _visible = false;
    if (_logoSkeleton) _logoSkeleton->removeFromLayer();
    if (_buttonsSkeleton) _buttonsSkeleton->removeFromLayer();
}

void Menu::show() {
    if (_visible) return;
    _visible = true;
    if (_logoSkeleton) _logoSkeleton->addToLayer(_layer);
    if (_buttonsSkeleton) _buttonsSkeleton->addToLayer(_layer);
}

bool Menu::handleTouch(const TouchPtr& touch) {
    return _buttonsSkeleton && ButtonPress::touchButtons(*_buttonsSkeleton, touch);
}

// Gives the middle of the slot's bounding box in window coordinates. There is no answer for a
// hidden menu, an unknown slot or a slot whose prop is on no layer.
std::optional<engine::Vec2> Menu::slotCentre(const std::string& slot) const {
    if (!_visible || !_buttonsSkeleton) return std::nullopt;
    auto drawable = _buttonsSkeleton->propsBySlot.find(slot);
    if (drawable == _buttonsSkeleton->propsBySlot.end() || !drawable->second->prop->layer()) return std::nullopt;
    engine::Rect bounds = drawable->second->prop->worldBounds();
    return _layer->worldToWnd({(bounds.xMin + bounds.xMax) / 2, (bounds.yMin + bounds.yMax) / 2});
}

std::array<std::string, 2> Menu::_pickPhrases() const {
    const auto& phrases = config.game.menu.random_phrases;
    // Without this, an empty list would ask for a number between 0 and -1. The result is then two
    // empty strings.
    if (phrases.empty()) return {};
    return phrases[engine::Engine::get().random.range(0, static_cast<int>(phrases.size()) - 1)];
}

void Menu::randomPhrases() {
    _phrases = _pickPhrases();
    if (!_buttonsSkeleton) return;
    auto& boxes = _buttonsSkeleton->textboxes;
    // The first entry is a spelled-out pair because it fixes the element type for the bare braces
    // after it. Tags without a text box are skipped.
    for (const auto& [tag, line] : {std::pair{"AHOY", 0}, {"AHOY_SH", 0}, {"DREAM", 1}, {"DREAM_SH", 1}}) {
        auto box = boxes.find(tag);
        if (box != boxes.end()) box->second->setString(_phrases[line]);
    }
}

void Menu::toggleSound() {
    bool on = audioService().flipSounds();
    // The new state is stored with the player if there is one; without a player the switch still
    // takes effect.
    if (_gameController && _gameController->player()) _gameController->player()->setValue("sounds", on);
    updateSoundButtonStates();
}

void Menu::toggleMusic() {
    bool on = audioService().flipMusic();
    if (_gameController && _gameController->player()) _gameController->player()->setValue("music", on);
    updateSoundButtonStates();
}

// The icons follow config.audio, not the value returned by a flip, so this has to be called after
// the setting has changed.
void Menu::updateSoundButtonStates() {
    if (!_buttonsSkeleton) return;
    _buttonsSkeleton->setAttachment("mm_btn_sound_icon", config.audio.sounds_on ? "sound_on" : "sound_off");
    _buttonsSkeleton->setAttachment("mm_btn_music_icon", config.audio.music_on ? "music_on" : "music_off");
    _buttonsSkeleton->updateWorldTransform();
}

// The menu's own release actions, merged over the press rule of every group's buttons.
std::map<std::string, spine::Actions> Menu::_actions() {
    std::map<std::string, spine::Actions> actions;
    // The action is copied into the callback, which outlives this call; the map is captured by
    // reference and used only while the method runs.
    auto onRelease = [&](const std::string& slot, std::function<void(Menu&)> act) {
        actions[slot].touchUpInside = engine::guarded(_guard.handle(), [act](Menu& menu, const auto&) { act(menu); });
    };
    // Plays the click before acting, and still plays it when there is no controller to act on.
    auto clicked = [](std::function<void(GameController&)> act) {
        return [act](Menu& menu) {
            audioService().playSound("click");
            if (menu._gameController) act(*menu._gameController);
        };
    };
    onRelease("play_btn_bg", clicked([](GameController& gc) {
                  // The debug flag is handed to the skier before the mode changes.
                  if (gc.skier()) gc.skier()->godmode = GODMODE;
                  gc.switchMode("game1");
              }));
    onRelease("mm_btn_bg_f", clicked([](GameController&) { openURL(config.game.url.fb); }));
    onRelease("mm_btn_bg_tw", clicked([](GameController&) { openURL(config.game.url.tw); }));
    onRelease("mm_btn_bg_c", clicked([](GameController& gc) { gc.enterCharity(); }));
    onRelease("mm_btn_bg_c-copy", clicked([](GameController& gc) { gc.enterContent(); }));
    onRelease("credits_btn", clicked([](GameController& gc) { gc.enterCredits(); }));
    // The click comes after the switch, so turning sound effects off is silent.
    onRelease("mm_music_btn", [](Menu& menu) {
        menu.toggleMusic();
        audioService().playSound("click");
    });
    onRelease("mm_sound_btn", [](Menu& menu) {
        menu.toggleSound();
        audioService().playSound("click");
    });
    return _buttons.actions(actions);
}
