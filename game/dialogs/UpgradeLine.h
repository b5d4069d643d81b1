#pragma once
#include <map>
#include <memory>
#include <string>

#include "config/DialogsConfig.h"
#include "config/UpgradesConfig.h"
#include "engine/core/Vec2.h"
#include "touches/Touch.h"

namespace engine {
class Layer;
class ThreadHandle;
}  // namespace engine
namespace spine {
class AnimationState;
class Skeleton;
}  // namespace spine
class UpgradesScreen;

// One upgrade on the upgrades screen: its icon, name, level marks and, when it has a price,
// a buy button. Its own skeleton on the screen's layer, built at once.
class UpgradeLine : public std::enable_shared_from_this<UpgradeLine> {
public:
    static std::shared_ptr<UpgradeLine> create(UpgradesScreen& upgradesDialog, const Upgrade& upgrade, engine::Vec2 pos,
                                               int index);
    ~UpgradeLine();
    UpgradeLine(const UpgradeLine&) = delete;
    UpgradeLine& operator=(const UpgradeLine&) = delete;

    // Plays the opening, then loops idle.
    void start();
    void stop();
    // Stops and takes the skeleton off the layer for good.
    void hide();
    bool handleTouch(const TouchPtr& touch);
    // Dims the price and the buy button while the balance cannot pay.
    void showPrice();

    UpgradesScreen* upgradesDialog;
    const Upgrade& upgrade;
    engine::Vec2 pos;
    int index;  // slot number from 0, from the top
    std::shared_ptr<spine::Skeleton> skeleton;
    std::shared_ptr<spine::AnimationState> animationState;
    std::shared_ptr<engine::Layer> layer;
    const DialogSettings& settings;

private:
    friend struct UpgradeLineThread;
    UpgradeLine(UpgradesScreen& upgradesDialog, const Upgrade& upgrade, engine::Vec2 pos, int index);
    void _build();
    std::map<std::string, std::string> _images() const;

    std::shared_ptr<engine::ThreadHandle> _thread;
};
