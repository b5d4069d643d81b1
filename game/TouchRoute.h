#pragma once
#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "touches/Touch.h"

// The tutorial as the touch chain sees it: it may consume nothing, but a hint that has just
// appeared swallows touches for a moment.
class TutorialTouchReceiver : public TouchReceiver {
public:
    virtual bool displayed() const = 0;
    // Device time at which the current hint appeared.
    virtual double displayedTime() const = 0;
    // The tutorial class of the card shown; a cleared obstacle of that class hides the card.
    virtual std::optional<std::string> ftueClass() const = 0;
    virtual void hideFtue() = 0;
    // Shows the hint card of a tutorial class, pointing at a window point when there is one;
    // nothing while a card is displayed.
    virtual void showFtue(const std::string& ftueClass, std::optional<engine::Vec2> point) = 0;
};

// The receivers a touch is offered to, in this order. Each is set when its owner is built;
// an absent one is skipped.
struct TouchRoute {
    TouchReceiver* dialogs = nullptr;  // takes every touch while a screen is current
    TouchReceiver* hud = nullptr;      // the pause button; built when loading ends
    TutorialTouchReceiver* tutorial = nullptr;
    TouchReceiver* world = nullptr;  // in "game1"
    TouchReceiver* menu = nullptr;   // in "menu"
};
