#pragma once
#include "game/CompletionData.h"
#include "game/dialogs/Dialog.h"

// After game over: the run's distance, the best, and the two obstacle kinds destroyed most;
// "GO!" starts a new run, home and the back button go to the menu.
class WinScreen : public Dialog {
public:
    WinScreen(DialogController& dialogController, CompletionData completionData);
    std::string className() const override { return "WinScreen"; }
    void backAction() override;

    const CompletionData completionData;

protected:
    std::map<std::string, std::string> strings() const override;
    std::map<std::string, spine::Actions> actions() override;
    // The bullet of a stat line that is empty shows nothing.
    std::map<std::string, std::string> attachmentOverride() const override;
};
