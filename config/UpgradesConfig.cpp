/*
 * Builds the shop's upgrade rows as one flat list, in the order the calls append them. The powerup
 * chains give five rows each and the life upgrades two, all linked by handle through requires_.
 * The last row of a chain or pair has no price.
 */
#include "config/UpgradesConfig.h"

namespace {

// A powerup's chain: levels 2 to 5 for 200, 400, 800 and 1500 coins, then its final row.
void chain(std::vector<Upgrade>& rows, const std::string& handle, const std::string& name, const std::string& icon,
           const std::vector<std::string>& steps) {
    // Indexed by level - 2, so this table needs one price for each pass of the loop below.
    const int prices[] = {200, 400, 800, 1500};
    for (int level = 2; level <= 5; ++level) {
        Upgrade u;
        u.handle = handle + "_" + std::to_string(level);
        u.name = name;
        // Level 2 of "magnet" reads "30% » 40%". Level 5 uses steps[4], so a chain needs five
        // steps.
        u.subtitle = steps[level - 2] + " \u00bb " + steps[level - 1];
        u.icon = icon;
        u.price = prices[level - 2];
        if (level > 2) {
            u.requires_ = handle + "_" + std::to_string(level - 1);
        }
        u.powerup = handle;
        u.powrup_level = level;
        u.circles = 5;
        // A row shows the level owned before buying it: level 2 fills one of five marks.
        u.dots = level - 1;
        rows.push_back(u);
    }
    Upgrade last;
    last.handle = handle + "_final";
    last.name = name;
    last.subtitle = steps.back();
    last.icon = icon;
    last.requires_ = handle + "_5";
    last.circles = 5;
    last.dots = 5;
    rows.push_back(last);
}

void lifeRule(std::vector<Upgrade>& rows, const std::string& handle, const std::string& name,
              const std::string& subtitle, const std::string& icon, int price) {
    // The values follow the field order of Upgrade, so reordering that struct would shift them.
    // The first row is for sale with its one mark empty; the second needs the first and shows the
    // mark filled.
    rows.push_back({handle, name, subtitle, icon, price, std::nullopt, std::nullopt, std::nullopt, 1, 0});
    rows.push_back({handle + "_final", name, subtitle, icon, std::nullopt, handle, std::nullopt, std::nullopt, 1, 1});
}

}  // namespace

std::vector<Upgrade> buildUpgradesConfig() {
    std::vector<Upgrade> rows;
    chain(rows, "fast_start", "FAST START", "powerups/pu_fast_start.png", {"500m", "750m", "1000m", "1250m", "1500m"});
    chain(rows, "magnet", "MORE MAGNETS", "powerups/pu_magnet.png", {"30%", "40%", "50%", "60%", "70%"});
    chain(rows, "coins", "MORE COINS", "powerups/pu_coins.png", {"20%", "30%", "40%", "50%", "60%"});
    lifeRule(rows, "life_restore", "RESTORE LIFE", "as you go", "powerups/pu_extra_life_restore.png", 600);
    lifeRule(rows, "extra_life", "EXTRA LIFE", "4 lives", "powerups/pu_extra_life.png", 2000);
    return rows;
}
