#include "automation/Autoplay.h"

#include <algorithm>

#include "common/tools.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "game/DialogController.h"
#include "game/Ftue.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Menu.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/RunRules.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/dialogs/Dialog.h"
#include "game/dialogs/EnergyScreen.h"
#include "game/objects/GameObject.h"
#include "touches/TouchController.h"

namespace {
constexpr int FINGERS = 10;
// The finger that answers screens; the track's gestures use the others.
constexpr int SCREEN_FINGER = FINGERS + 1;
// An obstacle is cleared this many frames before the track brings it to the hit line.
constexpr double LEAD_FRAMES = 12;
constexpr double MIN_LEAD = 40;  // pixels, for the slow run-up
// Coins are tapped while this far inside the screen's edges.
constexpr double COIN_MARGIN = 40;
// Swipe directions in the order tried: a vertical swipe is not shortened by the track's motion.
constexpr const char* DIRECTIONS[] = {"down", "up", "left", "right"};

bool allows(const ObjectKind& kind, const std::string& direction) {
    if (!kind.direction) return true;
    return std::find(kind.direction->begin(), kind.direction->end(), direction) != kind.direction->end();
}
}  // namespace

Autoplay::Autoplay(Game& game, int missEvery) : _game(game), _missEvery(missEvery) {}

void Autoplay::act() {
    GameController& gc = _game.controller();
    for (auto& g : _gestures) g.step(_game.touches());
    std::erase_if(_gestures, [](const TouchGesture& g) { return g.done(); });
    std::erase_if(_planned, [this](const std::weak_ptr<GameObject>& w) {
        auto object = w.lock();
        if (!object || !object->active) return true;
        return std::none_of(_gestures.begin(), _gestures.end(),
                            [&](const TouchGesture& g) { return g.target().lock() == object; });
    });

    std::erase_if(_missed, [](const std::weak_ptr<GameObject>& w) {
        auto object = w.lock();
        return !object || !object->active;
    });

    if (auto screen = gc.currentDialogClass()) {
        if (screen != _screen) _screenFrames = 0;
        _screen = screen;
        if (_screenTap) {
            _game.touches().onTouch(Touch::TOUCH_UP, SCREEN_FINGER, *_screenTap, 1);
            _screenTap.reset();
            // The button acts on release.
            if (_tapped == "WinScreen") ++_runsStarted;
            if (_tapped == "button_buy") ++_continuesBought;
            _screenFrames = 0;
            return;
        }
        // A button that still moves in the opening may slide from under the finger.
        Dialog* dialog = gc.dialogController()->currentDialog();
        if (++_screenFrames >= SCREEN_FRAMES && (!dialog || dialog->assembled())) _answerScreen(*screen);
        return;
    }
    _screen.reset();
    if (gc.mode() != "menu") {
        _menuFrames = 0;
    } else if (++_menuFrames >= MENU_FRAMES) {
        auto play = gc.menu() ? gc.menu()->slotCentre("play_btn_bg") : std::nullopt;
        auto finger = _freeFinger({});
        if (!play || !finger) return;
        _game.touches().onTouch(Touch::TOUCH_DOWN, *finger, *play, 1);
        _game.touches().onTouch(Touch::TOUCH_UP, *finger, *play, 1);
        if (gc.mode() == "game1") ++_runsStarted;
        return;
    }
    if (gc.mode() == "game1" && _dismissHint()) return;
    if (gc.mode() == "game1" && gc.world() && !gc.rules().stopped()) _play(*gc.world());
}

// An obstacle hint goes once its obstacle is cleared with the gesture shown, which touches
// may do from 0.7 s on; a character hint, or an obstacle hint whose obstacle is gone, takes a
// tap in the top corner, where no track object is. One tap a hint: another during its
// disappearance would start that again.
bool Autoplay::_dismissHint() {
    GameController& gc = _game.controller();
    Ftue* ftue = gc.ftue();
    if (!ftue || !ftue->displayed() || !ftue->classSettings()) return false;
    const FtueConfig& settings = config.game.ftue;
    double shown = engine::Engine::get().clock.deviceTime() - ftue->displayedTime();
    if (shown < settings.notap_delay) return true;
    bool tapDismisses = ftue->classSettings()->tap_dismisses;
    if (!tapDismisses && gc.world())
        gc.world()->visitObjects([&](const Parallax& parallax, const std::shared_ptr<GameObject>& object) {
            if (parallax.layer && object->active && object->settings.ftue_class == ftue->ftueClass())
                _plan(object, 2.0 * SCREEN_WIDTH, 0);
        });
    auto finger = _freeFinger({});
    bool takesTap = tapDismisses || shown >= settings.taphide_delay;
    if (!takesTap || !finger || _hintTapped == ftue->displayedTime()) return true;
    _hintTapped = ftue->displayedTime();
    engine::Vec2 corner{SCREEN_WIDTH - 5.0, 5};
    _game.touches().onTouch(Touch::TOUCH_DOWN, *finger, corner, 1);
    _game.touches().onTouch(Touch::TOUCH_UP, *finger, corner, 1);
    return true;
}

void Autoplay::_answerScreen(const std::string& screen) {
    GameController& gc = _game.controller();
    Dialog* dialog = gc.dialogController()->currentDialog();
    if (!dialog) {
        gc.answerRequestedScreen();
        return;
    }
    std::string slot;
    if (screen == "EnergyScreen") {
        slot = gc.player()->canAfford(EnergyScreen::price()) ? "button_buy" : "button_finish";
    } else if (screen == "WinScreen" || screen == "StartScreen") {
        slot = "button_go";
    } else if (screen == "PauseScreen") {
        slot = "button_continue";
    } else {
        slot = "button_home";
    }
    auto points = dialog->slotCentres(slot);
    if (points.empty()) return;
    _screenTap = points.front();
    _tapped = screen == "WinScreen" ? screen : slot;
    _game.touches().onTouch(Touch::TOUCH_DOWN, SCREEN_FINGER, *_screenTap, 1);
}

void Autoplay::_play(World& world) {
    GameController& gc = _game.controller();
    if (&world != _lastWorld) _lastOffset = world.offset;
    _lastWorld = &world;
    _step = world.offset - _lastOffset;
    _lastOffset = world.offset;
    if (!gc.skier()) return;
    double hitX = gc.skier()->offset + config.size.unpack(config.game.skier.obstacle_activate_offset);
    double lead = std::max(MIN_LEAD, _step * LEAD_FRAMES);
    world.visitObjects([&](const Parallax& parallax, const std::shared_ptr<GameObject>& object) {
        if (parallax.layer) _plan(object, hitX, lead);
    });
}

void Autoplay::_plan(const std::shared_ptr<GameObject>& object, double hitX, double lead) {
    if (!object->active || !object->running || !object->idle || _isPlanned(object.get())) return;
    if (std::any_of(_missed.begin(), _missed.end(),
                    [&](const std::weak_ptr<GameObject>& w) { return w.lock() == object; }))
        return;
    double x = TouchGesture::anchorOnScreen(*object).x;
    bool pickup = object->isCoin || object->isMagnet || object->isHealth;
    if (pickup && (x <= COIN_MARGIN || x >= SCREEN_WIDTH - COIN_MARGIN)) return;
    if (object->isObstacle && x - hitX > lead) return;
    if (!pickup && !object->isObstacle) return;
    auto point = TouchGesture::touchPoint(*object);
    if (!point) return;
    if (object->isObstacle && _missEvery > 0 && ++_obstaclesSeen % _missEvery == 0) {
        // Left to hit, and remembered so that it is not taken up again a frame later.
        ++_obstaclesMissed;
        _missed.push_back(object);
        return;
    }

    std::vector<TouchGesture> planned;
    std::vector<int> fingers;
    auto finger = [&]() -> std::optional<int> {
        auto id = _freeFinger(fingers);
        if (id) fingers.push_back(*id);
        return id;
    };
    const ObjectKind& kind = object->settings;
    if (kind.class_ == "SwipeObstacle") {
        double limit = config.size.unpack(kind.distance.value_or(0));
        auto name =
            std::find_if(std::begin(DIRECTIONS), std::end(DIRECTIONS), [&](const char* d) { return allows(kind, d); });
        auto id = finger();
        if (name == std::end(DIRECTIONS) || !id) return;
        engine::Vec2 dir = *TouchGesture::direction(*name);
        // The first move already lies more than the limit from where the finger landed.
        planned.push_back(
            TouchGesture::swipe(object, *id, *point - dir * (2 * limit), *point + dir * (0.5 * limit), 2));
    } else {
        // A tap obstacle that needs more taps gets them from as many fingers at once.
        int taps = object->isObstacle ? std::max(1, kind.taps.value_or(1) - object->taps) : 1;
        for (int i = 0; i < taps; ++i) {
            auto id = finger();
            if (!id) return;
            planned.push_back(TouchGesture::tap(object, *id, *point));
        }
    }
    for (auto& g : planned) {
        g.step(_game.touches());
        _gestures.push_back(std::move(g));
    }
    _planned.push_back(object);
}

bool Autoplay::_isPlanned(const GameObject* object) const {
    return std::any_of(_planned.begin(), _planned.end(),
                       [object](const std::weak_ptr<GameObject>& w) { return w.lock().get() == object; });
}

std::optional<int> Autoplay::_freeFinger(const std::vector<int>& taken) const {
    for (int id = 1; id <= FINGERS; ++id) {
        bool busy =
            std::find(taken.begin(), taken.end(), id) != taken.end() ||
            std::any_of(_gestures.begin(), _gestures.end(), [id](const TouchGesture& g) { return g.finger() == id; });
        if (!busy) return id;
    }
    return std::nullopt;
}
