#pragma once
#include <string>

#include "game/objects/GameObject.h"

// A coin: collected by a tap or pulled in by the magnet.
class Coin : public GameObject {
public:
    Coin(const std::string& type, Parallax* parallax);

    void handleTouch(const TouchPtr& touch) override { pickupTouch(touch); }
    // byMagnet: the magnet pulled it in; else it was tapped. Only the first call counts.
    void disable(bool byMagnet) override;
};
