#pragma once
#include <string>

#include "game/objects/GameObject.h"

// The extra-life pickup, collected by a tap.
class Health : public GameObject {
public:
    Health(const std::string& type, Parallax* parallax);

    void handleTouch(const TouchPtr& touch) override { pickupTouch(touch); }
    // The flag is ignored; only the first call counts.
    void disable(bool flag = true) override;

protected:
    void onTap(const TouchPtr& touch) override { disable(true); }
};
