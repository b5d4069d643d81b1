/*
 * Holds two ways out of a paused run: continuing only dismisses the screen, while home and the
 * back action share one path that switches to the menu mode first.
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
    // Weak, so that a press after the screen is gone does nothing.
    auto weak = weakSelf();
    return {{"batton_home", button([weak] {
                 if (auto self = weak.lock()) self->backAction();
             })},
            {"button_continue", button([weak] {
                 if (auto self = weak.lock()) self->dismiss();
             })}};
}
