#pragma once
#include "game/dialogs/Dialog.h"

// One page about the charity; its home button closes it with the closing animation.
class CharityScreen : public Dialog {
public:
    explicit CharityScreen(DialogController& dialogController);
    std::string className() const override { return "CharityScreen"; }
    void backAction() override;

protected:
    std::map<std::string, spine::Actions> actions() override;
    void position() override;
};
