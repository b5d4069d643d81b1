/*
 * Builds one upgrade row with a skeleton of its own, animates it from a coroutine and passes taps
 * on its buy button to the screen that owns it. create builds everything, start launches the
 * coroutine, and hide ends it and drops the skeleton. A null skeleton marks a line that failed to
 * build or was hidden, and the methods and the coroutine check for it. The purchase itself happens
 * in UpgradesScreen, which may hide this line while its touch is still being handled.
 */
#include "game/dialogs/UpgradeLine.h"

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "engine/platform/Engine.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Player.h"
#include "game/dialogs/ButtonPress.h"
#include "game/dialogs/PriceTag.h"
#include "game/dialogs/UpgradesScreen.h"
#include "services/AssetService.h"
#include "services/AudioService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AnimationStateData.h"
#include "skeleton/Skeleton.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("UpgradeLine");
    return l;
}

constexpr int MARKS = 5;
const char* const EMPTY_MARK = "spine/upgrades_screen/circle.png";
const char* const NOTHING = "empty.png";
}  // namespace

struct UpgradeLineThread {
    // Holds the line weakly and locks it anew each frame, so a running animation does not keep a
    // discarded line alive.
    static engine::Task run(std::weak_ptr<UpgradeLine> weak) {
        bool idle = false;
        while (true) {
            co_await engine::nextFrame();
            auto self = weak.lock();
            if (!self || !self->skeleton) co_return;
            auto& state = *self->animationState;
            // The order matters: time advances, the animation poses the bones at that time, then
            // the world transforms are computed from the pose.
            state.update(StepDelta());
            state.apply(*self->skeleton);
            self->skeleton->updateWorldTransform();
            // Switches once: for an opening of 0.8 seconds, on the first frame at or past 0.8. The
            // flag stops the looping idle from being restarted whenever it passes its own
            // duration.
            if (!idle && state.current && state.currentTime >= state.current->duration) {
                idle = true;
                auto name = self->settings.animations.find("idle");
                if (name != self->settings.animations.end()) state.setAnimation(name->second, true);
                logger().log("to idle");
            }
        }
    }
};

// Two steps, because _build takes weak_from_this, which is still empty inside the constructor.
std::shared_ptr<UpgradeLine> UpgradeLine::create(UpgradesScreen& upgradesDialog, const Upgrade& upgrade,
                                                 engine::Vec2 pos, int index) {
    std::shared_ptr<UpgradeLine> line(new UpgradeLine(upgradesDialog, upgrade, pos, index));
    line->_build();
    return line;
}

// Refers to the upgrade, the config's settings and the screen without owning them, so all three
// must outlive the line.
UpgradeLine::UpgradeLine(UpgradesScreen& upgradesDialog, const Upgrade& upgrade, engine::Vec2 pos, int index)
    : upgradesDialog(&upgradesDialog),
      upgrade(upgrade),
      pos(pos),
      index(index),
      layer(upgradesDialog.layer),
      settings(config.game.dialogs.upgrade_line) {}

UpgradeLine::~UpgradeLine() {
    if (_thread) _thread->stop();
}

std::map<std::string, std::string> UpgradeLine::_images() const {
    std::map<std::string, std::string> images = {{"icon_upgrades", upgrade.icon}};
    // Marks up to dots keep the skeleton's own image, those up to circles are empty rings, the
    // rest vanish. With dots 2 and circles 4, marks 3 and 4 are empty and mark 5 shows nothing.
    for (int k = upgrade.dots + 1; k <= MARKS; ++k)
        images["circle_" + std::to_string(k)] = k <= upgrade.circles ? EMPTY_MARK : NOTHING;
    if (!upgrade.price)
        for (const char* slot : {"button_buy", "button_buy_ad", "coin"}) images[slot] = NOTHING;
    return images;
}

void UpgradeLine::_build() {
    spine::SkeletonOptions options;
    options.scale = config.size.unpack(settings.scale);
    options.strings = {{"UPDATE_DISCRIPTION_1", upgrade.name},
                       {"UPDATE_DISCRIPTION_2", upgrade.subtitle},
                       {"PRICE", upgrade.price ? std::to_string(*upgrade.price) : ""}};
    options.offsets = settings.offsets;
    options.text_size = settings.text_size;
    spine::Actions buy;
    // Weak, since the line owns the skeleton that receives this action, and a strong reference
    // would make a cycle.
    buy.touchUpInside = engine::guarded(weak_from_this(), [](UpgradeLine& line, const auto&) {
        if (!line.upgrade.price) return;
        audioService().playSound("click");
        if (gameController->player()->canAfford(*line.upgrade.price))
            line.upgradesDialog->buyUpgrade(line.upgrade, line);
        else if (line.skeleton)
            PriceTag::refuse(*line.skeleton, "_text-PRICE-rc");
    });
    options.actions = {{"button_buy", buy}};
    options.font = config.fonts.default_;
    options.attachmentOverride = _images();
    options.priority = settings.priority.value_or(0);
    skeleton = assetService().spineSkeleton(settings.spine, layer, options);
    if (!skeleton) return;
    animationState =
        std::make_shared<spine::AnimationState>(std::make_shared<spine::AnimationStateData>(skeleton->data));
    // Only selected here; it starts to move when start() runs the coroutine.
    auto assemble = settings.animations.find("assemble");
    if (assemble != settings.animations.end()) animationState->setAnimation(assemble->second, false);
    skeleton->updateWorldTransform();
    engine::Vec2 offset = config.size.unpack(settings.offset);
    skeleton->prop->setLoc(pos.x + offset.x, pos.y + offset.y);
    showPrice();
}

void UpgradeLine::showPrice() {
    if (!skeleton || !upgrade.price) return;
    PriceTag::show(*skeleton, {"_text-PRICE-rc", "coin", "button_buy"},
                   gameController->player()->canAfford(*upgrade.price));
}

// A second call while the coroutine runs changes nothing, so the skeleton is not advanced twice a
// frame.
void UpgradeLine::start() {
    if (!skeleton || (_thread && _thread->isRunning())) return;
    _thread = engine::Engine::get().scheduler.start(UpgradeLineThread::run(weak_from_this()));
}

void UpgradeLine::stop() {
    if (_thread) _thread->stop();
    _thread.reset();
}

void UpgradeLine::hide() {
    stop();
    if (skeleton) skeleton->removeFromLayer();
    skeleton.reset();
    animationState.reset();
}

bool UpgradeLine::handleTouch(const TouchPtr& touch) {
    auto self = shared_from_this();
    // A purchase inside touchButtons can lead to hide(), which resets the skeleton member, and to
    // the screen dropping the line. These two copies keep both alive until the call returns.
    auto held = skeleton;
    return held && ButtonPress::touchButtons(*held, touch);
}
