#pragma once
#include <string>
#include <vector>

#include "game/objects/Obstacle.h"

// Cleared by a number of separate taps (the row's `taps`, 1 when absent); each tap short of the
// last shows the state of the taps left.
class TapObstacle : public Obstacle {
public:
    TapObstacle(const std::string& type, Parallax* parallax);
    // The pick of its first animation (GameObjectFactory::ConstructionDraws).
    static std::vector<int> constructionDraws(const ObjectKind& kind);

    // The row's taps less the taps counted so far.
    int tapsLeft() const;
    void playPartialDisableSound();

protected:
    void onTap(const TouchPtr& touch) override;
    void showDisabled(bool good) override;

private:
    int _tapsNeeded() const;
    static std::string _firstAnimation(const ObjectKind& kind);
};
