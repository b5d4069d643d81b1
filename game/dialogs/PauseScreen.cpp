/*
 * Wires the pause skeleton's two buttons: both dismiss the screen, but home first switches the
 * game to the menu, and each action reaches the screen only through a weak reference.
 */
#include "game/dialogs/PauseScreen.h"

#include "config/Config.h"
#include "game/GameController.h"
#include "game/Globals.h"

PauseScreen::PauseScreen(DialogController& dialogController)
    : Dialog(dialogController, config.game.dialogs.pause_screen) {}

void PauseScreen::backAction() {
    gameController->switchMode("menu");
    dismiss();
}

std::map<std::string, spine::Actions> PauseScreen::actions() {
    auto self = weakSelf();
    return {{"batton_home", button(engine::guarded(self, [](Dialog& screen) { screen.backAction(); }))},
            {"button_continue", button(engine::guarded(self, [](Dialog& screen) { screen.dismiss(); }))}};
}
