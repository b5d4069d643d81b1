#pragma once
#include <memory>
#include <string>

#include "game/objects/GameObject.h"

// An obstacle the player clears by touch before the skier runs into it. Carries the hint arrow
// of the first obstacles of its family in a run.
class Obstacle : public GameObject {
public:
    Obstacle(const std::string& type, Parallax* parallax);

    void stop() override;
    // A touch-down counts one tap per finger, however many of the props it covers.
    void handleTouch(const TouchPtr& touch) override;
    // good: the player cleared it; else the skier ran into it. Only the first call counts.
    void disable(bool good) override;

    void addHint();
    void hideHint();
    void playDisableSound(bool good);

    TouchPtr lastTouch;  // the last touch record that counted a tap
    bool hintDisplayed = false;
    std::shared_ptr<engine::Prop> arrowProp;

protected:
    void onTouchMove(const TouchPtr& touch) override { onSwipe(touch); }
    // The outcome on screen: the disabled colour, or the outcome animation played out.
    virtual void showDisabled(bool good);

private:
    // A cleared obstacle hides the tutorial card of its own class.
    void _hideTutorialCard();
};
