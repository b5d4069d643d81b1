#pragma once
#include <array>
#include <vector>

#include "game/dialogs/Dialog.h"

// Presented when a run begins: the coin balance, the three powerups for this run, the way to
// the upgrades screen, and "GO!". Its texts follow the record every 30 frames, so purchases on
// the upgrades screen above it show here.
class StartScreen : public Dialog {
public:
    // A powerup as offered: the catalogue entry at the player's level of it.
    struct Offer {
        std::string handle;
        std::string icon;
        int price = 0;
        double value = 0;
        std::array<std::string, 2> titles;
    };

    explicit StartScreen(DialogController& dialogController);
    std::string className() const override { return "StartScreen"; }
    void show() override;
    void backAction() override;

    // Rebuilds the offers from the catalogue and the player's powerup levels.
    void setPowerups();
    // Whether this run's world already holds a powerup of that handle.
    static bool havePowerup(const Offer& powerup);
    // Powerup i (from 1); nothing when bought already; too dear, the price refuses.
    void buyPowerup(const Offer& powerup, int i);
    // Fades the buy button and price of powerup i (from 1); its icon stays.
    void hidePowerupButton(int i);
    // Dims the offers the balance cannot pay, and only those.
    void showPrices();
    void updateStrings();
    // How many upgrades the player can afford now.
    static int upgradesAvailable();

    std::vector<Offer> powerups;

protected:
    std::map<std::string, std::string> strings() const override;
    std::map<std::string, std::string> attachmentOverride() const override;
    std::map<std::string, spine::Actions> actions() override;
    void tickRare() override;

private:
    void _go();
};
