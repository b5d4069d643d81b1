#include "game/dialogs/PriceTag.h"

#include <memory>

#include "engine/platform/Engine.h"
#include "services/AudioService.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SlotDrawable.h"

namespace {
// Grey, so the gold of a price or the green of a button no longer invites a tap. Text boxes
// take straight colours, images premultiplied ones; with full alpha both read the same.
constexpr engine::Color DIMMED{0.55f, 0.55f, 0.55f, 1};
// The shake: out and back across the price, each leg this long, this far (pixels at the
// text's scale), getting smaller.
constexpr double LEG_SECONDS = 0.05;
constexpr double SHAKE[] = {8, -16, 12, -8, 4};

void shake(const std::weak_ptr<engine::Prop>& weak, size_t leg) {
    auto prop = weak.lock();
    if (!prop || leg >= std::size(SHAKE)) return;
    auto tween = engine::Engine::get().tweens.moveLoc(prop, {SHAKE[leg], 0}, LEG_SECONDS, engine::Ease::LINEAR);
    tween->setOnComplete([weak, leg] { shake(weak, leg + 1); });
}
}  // namespace

void PriceTag::show(spine::Skeleton& skeleton, const std::vector<std::string>& slots, bool affordable) {
    for (const std::string& slot : slots) {
        auto found = skeleton.propsBySlot.find(slot);
        if (found == skeleton.propsBySlot.end() || !found->second->prop) continue;
        found->second->colorOverride = !affordable;
        if (!affordable) found->second->prop->setColor(DIMMED);
    }
}

void PriceTag::refuse(spine::Skeleton& skeleton, const std::string& priceSlot) {
    audioService().playSound("not_enough_coins");
    auto found = skeleton.propsBySlot.find(priceSlot);
    // Only a text box is free to move: the skeleton places an image prop itself every frame.
    if (found == skeleton.propsBySlot.end() || !found->second->textbox) return;
    shake(found->second->textbox, 0);
}
