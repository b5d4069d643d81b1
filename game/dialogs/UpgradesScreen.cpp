/*
 * Lists the upgrades that can be bought next, sells them and refills the row of each one sold.
 * initParts creates the lines, startParts brings them in one after another, and handleTouch offers
 * them the touches that the panel's own buttons leave. A tap on a line comes back as buyUpgrade,
 * which updates the player before replaceLine looks for a successor. upgradeLines holds the lines
 * now present, while upgrades also remembers those already gone.
 */
#include "game/dialogs/UpgradesScreen.h"

#include <algorithm>

#include "common/tools.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/dialogs/UpgradeLine.h"
#include "services/AudioService.h"
#include "skeleton/Skeleton.h"

UpgradesScreen::UpgradesScreen(DialogController& dialogController)
    : Dialog(dialogController, config.game.dialogs.upgrades_screen) {}

UpgradesScreen::~UpgradesScreen() = default;

// The pointers lead into the config's catalogue, so replaceLine can compare them by address. If B
// requires A, only A is listed at first; once A is owned, A drops out and B appears.
std::vector<const Upgrade*> UpgradesScreen::availableUpgrades(const Player& player) {
    std::vector<const Upgrade*> list;
    for (const Upgrade& u : config.game.upgrades)
        if (!player.hasUpgrade(u.handle) && (!u.requires_ || player.hasUpgrade(*u.requires_))) list.push_back(&u);
    return list;
}

std::vector<const Upgrade*> UpgradesScreen::affordableUpgrades(const Player& player) {
    std::vector<const Upgrade*> list;
    for (const Upgrade* u : availableUpgrades(player))
        if (u->price && player.canAfford(*u->price)) list.push_back(u);
    return list;
}

std::map<std::string, spine::Actions> UpgradesScreen::actions() {
    auto self = weakSelf();
    return {{"button_home", button(engine::guarded(self, [](Dialog& screen) { screen.dismiss(); }))},
            {"button_go", button(engine::guarded(self, [](Dialog& screen) {
                 gameController->switchMode(*gameController->mode(), true);
                 screen.dismiss();
             }))}};
}

// pos is also the origin of the rows, so it must be set before _initLine runs.
void UpgradesScreen::position() {
    engine::Vec2 offset = config.size.unpack(settings.offset);
    pos = {SCREEN_WIDTH + offset.x, SCREEN_HEIGHT / 2 + offset.y};
    skeleton->prop->setLoc(pos.x, pos.y);
}

std::shared_ptr<UpgradeLine> UpgradesScreen::_initLine(int index, const Upgrade& upgrade) {
    double height = config.size.unpack(config.game.dialogs.upgrade_line.height.value_or(0));
    // Rows go down by the unpacked height: with pos.y 300 and height 60, index 2 sits at 180.
    auto line = UpgradeLine::create(*this, upgrade, {pos.x, pos.y - index * height}, index);
    upgradeLines.push_back(line);
    upgrades.push_back(&upgrade);
    return line;
}

void UpgradesScreen::initParts() {
    upgradeLines.clear();
    upgrades.clear();
    int k = 0;
    for (const Upgrade* u : availableUpgrades(*gameController->player())) _initLine(k++, *u);
}

void UpgradesScreen::startParts() {
    double delay = settings.line_delay.value_or(0);
    int p = 0;
    for (const auto& line : upgradeLines) {
        // A line is on the layer from the moment it is built, so it is taken off until its turn
        // comes.
        if (line->skeleton) line->skeleton->removeFromLayer();
        // With a delay of 0.2 the lines enter at 0.2, 0.4 and so on, their sounds at 0.7 and 0.9.
        double at = ++p * delay;
        performAfterDelay(at, engine::guarded(std::weak_ptr<UpgradeLine>(line), [](UpgradeLine& l) {
                              if (!l.skeleton) return;
                              l.skeleton->addToLayer(l.layer);
                              l.start();
                          }));
        performAfterDelay(at + 0.5, engine::guarded(weakSelf(), [](Dialog& screen) {
                              if (screen.isVisible) audioService().playSound("mm_animation");
                          }));
    }
}

void UpgradesScreen::stopParts() {
    for (const auto& line : upgradeLines) line->stop();
}

void UpgradesScreen::destroyParts() {
    for (const auto& line : upgradeLines) line->hide();
    upgradeLines.clear();
}

void UpgradesScreen::buyUpgrade(const Upgrade& upgrade, UpgradeLine& line) {
    Player& player = *gameController->player();
    if (!upgrade.price || !player.canAfford(*upgrade.price)) return;
    {
        // The charge and the new upgrade share one batch, which closes before the lines change.
        Player::Batch purchase(player);
        player.subtractCoins(*upgrade.price);
        player.addUpgrade(upgrade.handle);
    }
    // Must follow addUpgrade: only then does the bought upgrade drop out of the available ones and
    // unlock what requires it.
    replaceLine(line);
    // Runs after the replacement, so the new line is judged against the reduced balance too.
    for (const auto& other : upgradeLines) other->showPrice();
    // Fills up the lives of a skier already in play. The upgrade can still be read although its
    // line is gone, because it belongs to the catalogue.
    if (upgrade.handle == "extra_life")
        if (Skier* skier = gameController->skier()) skier->lives = skier->maxLives();
}

void UpgradesScreen::replaceLine(UpgradeLine& line) {
    // Erasing the line below may drop its last other owner, and it is still in use here.
    auto kept = line.shared_from_this();
    int index = line.index;
    line.stop();
    line.hide();
    std::erase_if(upgradeLines, [&](const auto& l) { return l.get() == &line; });
    // At most one line is added, in the same row. If a purchase unlocks two upgrades, the first in
    // the catalogue takes the row and the other waits for a later purchase. With nothing new the
    // row stays empty and the others do not move up.
    for (const Upgrade* u : availableUpgrades(*gameController->player())) {
        if (std::find(upgrades.begin(), upgrades.end(), u) != upgrades.end()) continue;
        _initLine(index, *u)->start();
        break;
    }
}

bool UpgradesScreen::handleTouch(const TouchPtr& touch) {
    auto self = shared_from_this();
    if (Dialog::handleTouch(touch)) return true;
    // Walks a copy, because a purchase removes from and adds to upgradeLines during the loop.
    for (const auto& line : std::vector(upgradeLines))
        if (line->handleTouch(touch)) return true;
    return false;
}

std::vector<std::shared_ptr<spine::Skeleton>> UpgradesScreen::skeletons() const {
    auto list = Dialog::skeletons();
    for (const auto& line : upgradeLines)
        if (line->skeleton) list.push_back(line->skeleton);
    return list;
}
