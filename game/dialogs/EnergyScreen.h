#pragma once
#include "game/dialogs/Dialog.h"

// Out of lives with a continue left: "GET BAR" buys an energy bar that restores the lives,
// "FINISH" (and the back button) ends the run. The skier keeps animating behind it.
class EnergyScreen : public Dialog {
public:
    explicit EnergyScreen(DialogController& dialogController);
    std::string className() const override { return "EnergyScreen"; }
    bool dontPauseSkier() const override { return true; }
    void backAction() override { finish(); }

    // Coins for a bar at this run's failure count: the first continue, then the second.
    static int price();
    void finish();
    // A bar when the balance pays for it; else the price refuses.
    void buy();
    // Dims the price and the buy button when the balance cannot pay.
    void show() override;

protected:
    std::map<std::string, std::string> strings() const override;
    std::map<std::string, spine::Actions> actions() override;
    // Centred across, at the scaled y offset above the bottom edge.
    void position() override;
};
