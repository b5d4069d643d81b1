/*
 * Lights up and enlarges the slots tied to a tapped button, and puts them back on release or after
 * a delay. The action table built here goes into the skeleton's slots, whose touch-down then
 * starts a press and whose touch-up ends it. Both ends, and the delayed check between them, share
 * one press time per group: set means lit, absent means there is nothing to undo. Drawables are
 * looked up by slot name at each step, so a skeleton dropped in the meantime leaves nothing to
 * change.
 */
#include "game/dialogs/ButtonPress.h"

#include "common/logging/LoggerProxy.h"
#include "common/tools.h"
#include "config/Config.h"
#include "engine/platform/Engine.h"
#include "services/AudioService.h"
#include "skeleton/Skeleton.h"

namespace {
engine::Color grey(double v) {
    auto f = static_cast<float>(v);
    return {f, f, f, f};
}
}  // namespace

ButtonPress::ButtonPress(std::vector<HighlightGroup> groups, std::function<spine::Skeleton*()> skeleton,
                         const LoggerProxy& log)
    : _groups(std::move(groups)), _skeleton(std::move(skeleton)), _log(log), _pressTimes(_groups.size()) {}

bool ButtonPress::touchButtons(spine::Skeleton& skeleton, const TouchPtr& touch) {
    // The touch is matched by identity with the one a drawable holds from its touch-down, root
    // target first, so where the button is now does not matter. With no match the release takes
    // the ordinary path below.
    if (touch->getTouchType() == Touch::TOUCH_UP && !touch->hasMoved()) {
        if (skeleton.rootTarget.touchDown == touch) return skeleton.handlePropTouch(skeleton.rootTarget, touch);
        for (const auto& drawable : skeleton.props)
            if (drawable->touchDown == touch) return skeleton.handlePropTouch(*drawable, touch);
    }
    return skeleton.handleTouch(touch);
}

std::map<std::string, spine::Actions> ButtonPress::actions(const std::map<std::string, spine::Actions>& own) {
    std::map<std::string, spine::Actions> merged;
    for (size_t group = 0; group < _groups.size(); ++group) {
        for (const std::string& slot : _groups[group].tappable) {
            // A slot listed in two groups ends up with the later group's press and release, since
            // these assignments replace the earlier ones.
            spine::Actions& a = merged[slot];
            a.touchDown =
                engine::guarded(_guard.handle(), [group](ButtonPress& press, const auto&) { press._press(group); });
            a.touchUp = engine::guarded(_guard.handle(), [group](ButtonPress& press, const auto&) {
                if (press._pressTimes[group]) press._release(group);
            });
        }
    }
    // Merged entry by entry: an owner that sets only touchUpInside, as Dialog::button does, keeps
    // the press rule's touchDown and touchUp and so still lights up. A slot named in no group gets
    // a fresh entry here.
    for (const auto& [slot, actions] : own) {
        spine::Actions& a = merged[slot];
        if (actions.touchDown) a.touchDown = actions.touchDown;
        if (actions.touchUp) a.touchUp = actions.touchUp;
        if (actions.touchUpInside) a.touchUpInside = actions.touchUpInside;
        if (actions.touchMoved) a.touchMoved = actions.touchMoved;
    }
    return merged;
}

// The pointer belongs to the skeleton and is good only while that skeleton lives, so delayed code
// keeps the slot name and asks again.
spine::SlotDrawable* ButtonPress::_slot(const std::string& name) const {
    spine::Skeleton* skeleton = _skeleton();
    if (!skeleton) return nullptr;
    auto found = skeleton->propsBySlot.find(name);
    return found == skeleton->propsBySlot.end() ? nullptr : found->second.get();
}

void ButtonPress::_press(size_t group) {
    const DialogGlobals& global = config.game.dialogs.global;
    const HighlightGroup& slots = _groups[group];
    auto& engine = engine::Engine::get();
    // Each press overwrites the stamp, which is how an older check knows it is outdated. With a
    // delay of 0.5, presses at 10.0 and 10.3 give checks at 10.5 and 10.8; the first compares with
    // 10.8 and does nothing, the second releases.
    _pressTimes[group] = engine.scheduler.time();
    for (const std::string& slot : slots.highlight) {
        spine::SlotDrawable* drawable = _slot(slot);
        if (!drawable) continue;
        _log.log("Highlight " + slot);
        drawable->colorOverride = true;
        engine.tweens.seekColor(drawable->prop, grey(global.highlight_alpha), global.highlight_duration);
    }
    for (const std::string& slot : slots.zoom) {
        spine::SlotDrawable* drawable = _slot(slot);
        if (!drawable) continue;
        _log.log("Zoom " + slot);
        drawable->sclOverride = true;
        engine.tweens.seekScl(drawable->prop, {global.zoom_factor, global.zoom_factor}, global.highlight_duration);
    }
    audioService().playSound("button_press");
    performAfterDelay(global.unhighlight_delay,
                      engine::guarded(_guard.handle(), [group, delay = global.unhighlight_delay](ButtonPress& press) {
                          const auto& pressed = press._pressTimes[group];
                          // A later press of the group is younger than the delay and keeps its highlight.
                          if (pressed && engine::Engine::get().scheduler.reached(*pressed + delay))
                              press._release(group);
                      }));
}

void ButtonPress::_release(size_t group) {
    const DialogGlobals& global = config.game.dialogs.global;
    const HighlightGroup& slots = _groups[group];
    auto& tweens = engine::Engine::get().tweens;
    // Cleared at once, so the check still pending from the press finds no time and does not
    // release a second time.
    _pressTimes[group].reset();
    // The override is given back once the change is over, to the slot as the skeleton has it then.
    auto giveBack = [this, &global](const std::string& slot, bool spine::SlotDrawable::*flag) {
        performAfterDelay(global.unhighlight_duration,
                          engine::guarded(_guard.handle(), [slot, flag](ButtonPress& press) {
                              if (spine::SlotDrawable* drawable = press._slot(slot)) drawable->*flag = false;
                          }));
    };
    for (const std::string& slot : slots.highlight) {
        spine::SlotDrawable* drawable = _slot(slot);
        if (!drawable) continue;
        _log.log("UnHighlight " + slot);
        tweens.seekColor(drawable->prop, grey(0), global.unhighlight_duration);
        giveBack(slot, &spine::SlotDrawable::colorOverride);
    }
    for (const std::string& slot : slots.zoom) {
        spine::SlotDrawable* drawable = _slot(slot);
        if (!drawable) continue;
        _log.log("UnZoom " + slot);
        tweens.seekScl(drawable->prop, {1, 1}, global.highlight_duration);
        giveBack(slot, &spine::SlotDrawable::sclOverride);
    }
}
