#pragma once
#include "game/dialogs/Dialog.h"

// The run held: "CONTINUE" closes the screen (the run stays still until its closing
// animation ends), home and the back button leave for the menu.
class PauseScreen : public Dialog {
public:
    explicit PauseScreen(DialogController& dialogController);
    std::string className() const override { return "PauseScreen"; }
    void backAction() override;

protected:
    std::map<std::string, spine::Actions> actions() override;
};
