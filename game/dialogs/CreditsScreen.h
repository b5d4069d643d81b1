#pragma once
#include "game/dialogs/Dialog.h"

// The credits roll: it plays once and closes by itself, or at once on a tap.
class CreditsScreen : public Dialog {
public:
    explicit CreditsScreen(DialogController& dialogController);
    std::string className() const override { return "CreditsScreen"; }
    bool handleTouch(const TouchPtr& touch) override;
    void backAction() override;

protected:
    void assembleFinished() override;
};
