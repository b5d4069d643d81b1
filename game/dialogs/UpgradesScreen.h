#pragma once
#include <memory>
#include <vector>

#include "config/UpgradesConfig.h"
#include "game/dialogs/Dialog.h"

class Player;
class UpgradeLine;

// Opened over the start screen, which stays visible under it: a panel at the right edge with
// one line per upgrade that can be bought next. A bought line gives way to its successor.
class UpgradesScreen : public Dialog {
public:
    explicit UpgradesScreen(DialogController& dialogController);
    ~UpgradesScreen() override;
    std::string className() const override { return "UpgradesScreen"; }
    void backAction() override { dismiss(); }

    // Not owned, and requires absent or owned; in catalogue order.
    static std::vector<const Upgrade*> availableUpgrades(const Player& player);
    // Of those, the ones with a price the player can afford.
    static std::vector<const Upgrade*> affordableUpgrades(const Player& player);

    void buyUpgrade(const Upgrade& upgrade, UpgradeLine& line);
    // The line goes; the first available upgrade that never had a line here takes its place.
    void replaceLine(UpgradeLine& line);

    bool handleTouch(const TouchPtr& touch) override;
    std::vector<std::shared_ptr<spine::Skeleton>> skeletons() const override;

    engine::Vec2 pos;  // the panel's location
    std::vector<std::shared_ptr<UpgradeLine>> upgradeLines;
    // Every upgrade that has had a line on this screen, in order of creation.
    std::vector<const Upgrade*> upgrades;

protected:
    std::map<std::string, spine::Actions> actions() override;
    // Anchored to the right edge, centred vertically.
    void position() override;
    void initParts() override;
    void destroyParts() override;
    void startParts() override;
    void stopParts() override;

private:
    std::shared_ptr<UpgradeLine> _initLine(int index, const Upgrade& upgrade);
};
