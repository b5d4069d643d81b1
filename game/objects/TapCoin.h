#pragma once
#include <string>

#include "game/objects/Coin.h"

// A coin collected by a tap.
class TapCoin : public Coin {
public:
    TapCoin(const std::string& type, Parallax* parallax) : Coin(type, parallax) {}

protected:
    void onTap(const TouchPtr& touch) override { disable(false); }
};
