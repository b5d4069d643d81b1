#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/HighlightGroup.h"
#include "engine/core/Guard.h"
#include "skeleton/Actions.h"
#include "touches/Touch.h"

namespace spine {
class Skeleton;
class SlotDrawable;
}  // namespace spine
class LoggerProxy;

// The press rule of every button of the game, on the screens, their upgrade lines and in the
// main menu. A touch-down on a tappable slot of a highlighting group brings the group's
// highlight slots to the highlight colour, grows its zoom slots (config.game.dialogs.global) and
// plays "button_press"; the release, or unhighlight_delay after the press when no release came,
// undoes both. A later press of the group keeps its highlight for its own full delay.
class ButtonPress {
public:
    // Hands the touch to the skeleton's buttons, true when a slot with actions took it. A release
    // acts on the button under it if the press began there, so a finger that slides off cancels.
    // A finger that stayed put is a tap, and its release goes to the button it went down on, even
    // if that button moved away meanwhile (a screen sliding in).
    static bool touchButtons(spine::Skeleton& skeleton, const TouchPtr& touch);

    // `skeleton` gives the skeleton whose slots change, or null while there is none; lines go to
    // the owner's `log`.
    ButtonPress(std::vector<HighlightGroup> groups, std::function<spine::Skeleton*()> skeleton, const LoggerProxy& log);

    // The press and release of every tappable slot, with the owner's actions merged over them:
    // an owner's entry replaces the press rule's entry of the same name.
    std::map<std::string, spine::Actions> actions(const std::map<std::string, spine::Actions>& own);
    // Press time of each group on the scheduler's clock, the one its delayed check runs on (the
    // device clock's frames may come a little early or late); absent while not pressed.
    const std::vector<std::optional<double>>& pressTimes() const { return _pressTimes; }

private:
    void _press(size_t group);
    void _release(size_t group);
    spine::SlotDrawable* _slot(const std::string& name) const;

    std::vector<HighlightGroup> _groups;
    std::function<spine::Skeleton*()> _skeleton;
    const LoggerProxy& _log;
    std::vector<std::optional<double>> _pressTimes;
    engine::Guard<ButtonPress> _guard{this};
};
