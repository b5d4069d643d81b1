/*
 * Carries what touch obstacles share: counting taps, ending the obstacle once, and showing a hint
 * arrow on the first ones of each name. Touches come in through handleTouch() and go on to the
 * onTap() and onSwipe() hooks of the subclass, which calls disable() when its condition is met.
 * The active flag lets disable() through a single time. The hint count lives in the World, so
 * obstacles built one after another share it.
 */
#include "game/objects/Obstacle.h"

#include "config/Config.h"
#include "config/DebugFlags.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/RunRules.h"
#include "game/Skier.h"
#include "game/World.h"
#include "services/AssetService.h"
#include "services/AudioService.h"

namespace {
// The disabled colour of an image obstacle (premultiplied, as props take it).
constexpr float DISABLED[4] = {0.15f, 0.3f, 0.15f, 0.3f};
const SoundChoice EXCLAMATIONS = {"shi", "hm", "hey", "ew"};
}  // namespace

Obstacle::Obstacle(const std::string& type, Parallax* parallax) : GameObject(type, parallax) {
    // The base constructor has already built prop, which the arrow needs as its parent.
    addHint();
    isObstacle = true;
    taps = 0;
    active = true;
}

void Obstacle::stop() {
    GameObject::stop();
    // The arrow is a prop of its own in the layer, so the base stop() does not take it out.
    hideHint();
}

void Obstacle::handleTouch(const TouchPtr& touch) {
    if (touch->getTouchType() == Touch::TOUCH_DOWN) {
        if (touch != lastTouch) {
            // Counted before onTap(), because TapObstacle works out the taps left from this
            // number.
            ++taps;
            onTap(touch);
        }
        lastTouch = touch;
    } else if (touch->getTouchType() == Touch::TOUCH_MOVE) {
        onTouchMove(touch);
    }
}

void Obstacle::disable(bool good) {
    if (!active) return;
    hideHint();
    playDisableSound(good);
    active = false;
    // Ends the idle coroutine's loop, so that the outcome coroutine started by showDisabled() is
    // the only one advancing the animation.
    idle = false;
    showDisabled(good);
    // A collision ends here: only cleared obstacles count for the run rules and achievements, and
    // only they hide the tutorial card.
    if (!good) return;
    if (gameController) gameController->rules().destroyedObstacle(settings.name);
    reportIncrement("disabled_obstacle");
    reportIncrement("disabled_" + type);
    _hideTutorialCard();
}

void Obstacle::showDisabled(bool good) {
    if (assetType == AssetType::IMAGE) {
        imageProp()->setColor(DISABLED[0], DISABLED[1], DISABLED[2], DISABLED[3]);
        return;
    }
    playOutcome(good ? "disable_good" : "disable_bad");
}

void Obstacle::playDisableSound(bool good) {
    if (good) {
        playSoundChoice(settings.sounds.disable_good.value_or(SoundChoice{"obstacleGood"}));
        return;
    }
    Skier* skier = gameController ? gameController->skier() : nullptr;
    // A skier in godmode runs through without a sound, except when DEBUG is set.
    if (skier && skier->godmode && !DEBUG) return;
    playSoundChoice(EXCLAMATIONS);
    playSoundChoice(settings.sounds.disable_bad.value_or(SoundChoice{"obstacleBad"}));
}

void Obstacle::addHint() {
    World* hints = world();
    if (!hints) return;
    int& shown = hints->ftueHintsShown[settings.name.value_or("")];
    // With a limit of 3, the obstacles that find 0, 1 and 2 pass, and the fourth finds 3 and gets
    // no hint.
    if (shown >= hints->ftueHintsLimit) return;
    ++shown;
    hintDisplayed = true;

    if (!settings.ftue_class) return;
    auto ftueClass = config.game.ftue.classes.find(*settings.ftue_class);
    if (ftueClass == config.game.ftue.classes.end() || !ftueClass->second.finger) return;
    auto hint = config.game.ftue.hints.find(*ftueClass->second.finger);
    auto target = layer();
    if (hint == config.game.ftue.hints.end() || !target || !prop) return;
    auto deck = assetService().deckForImage(hint->second.image);
    auto [x0, y0, x1, y1] = config.size.unpackHalves(hint->second.size);
    deck->setRect(x0, y0, x1, y1);
    arrowProp = std::make_shared<engine::Prop>();
    arrowProp->setDeck(deck);
    // Relative to the obstacle, since the arrow is parented to its prop and moves with it.
    arrowProp->setLoc(config.size.unpack(hint->second.offset));
    arrowProp->setParent(prop);
    // In front of every object of the layer.
    arrowProp->setPriority(1);
    target->insertProp(arrowProp);
}

void Obstacle::hideHint() {
    if (!arrowProp) return;
    if (engine::Layer* shownIn = arrowProp->layer()) shownIn->removeProp(arrowProp.get());
    arrowProp.reset();
}

void Obstacle::_hideTutorialCard() {
    TutorialTouchReceiver* tutorial = gameController ? gameController->touchRoute().tutorial : nullptr;
    if (tutorial && tutorial->displayed() && tutorial->ftueClass() == settings.ftue_class) tutorial->hideFtue();
}
