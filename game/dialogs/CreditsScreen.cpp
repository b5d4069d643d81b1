/*
 * Plays its opening animation and dismisses itself when that ends, on a touch-down the slots leave
 * unclaimed, or on the back action.
 */
#include "game/dialogs/CreditsScreen.h"

#include "config/Config.h"

CreditsScreen::CreditsScreen(DialogController& dialogController)
    : Dialog(dialogController, config.game.dialogs.credits_screen) {}

bool CreditsScreen::handleTouch(const TouchPtr& touch) {
    auto self = shared_from_this();
    if (Dialog::handleTouch(touch)) return true;
    if (touch->getTouchType() == Touch::TOUCH_DOWN) dismiss();
    return false;
}

void CreditsScreen::backAction() { dismiss(); }

void CreditsScreen::assembleFinished() { dismiss(); }
