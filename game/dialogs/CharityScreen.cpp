/*
 * Sets the charity page at the placement shared with the story screen instead of the base class's
 * centre, and routes both the home button and the back button to dismiss.
 */
#include "game/dialogs/CharityScreen.h"

#include "config/Config.h"
#include "game/dialogs/ContentScreen.h"
#include "skeleton/Skeleton.h"

CharityScreen::CharityScreen(DialogController& dialogController)
    : Dialog(dialogController, config.game.dialogs.charity_screen) {}

void CharityScreen::position() {
    engine::Vec2 at = ContentScreen::placement(settings);
    skeleton->prop->setLoc(at.x, at.y);
}

std::map<std::string, spine::Actions> CharityScreen::actions() {
    return {{"button_home", button(engine::guarded(weakSelf(), [](Dialog& screen) { screen.dismiss(); }))}};
}

void CharityScreen::backAction() { dismiss(); }
