#pragma once
#include <string>
#include <vector>

namespace spine {
class Skeleton;
}

// How a screen shows an offer the balance cannot pay: its price and button are dimmed, and a
// tap on it answers with the "not enough coins" sound and a short shake of the price, where
// before nothing happened at all.
class PriceTag {
public:
    // Dims the slots (price text, coin, button) of an offer the player cannot pay, or gives
    // their colours back to the skeleton when he can.
    static void show(spine::Skeleton& skeleton, const std::vector<std::string>& slots, bool affordable);
    // The refusal: the sound, and the price text shaken from side to side.
    static void refuse(spine::Skeleton& skeleton, const std::string& priceSlot);
};
