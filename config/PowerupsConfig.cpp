/*
 * Returns the powerups as one table whose rows follow the field order of Powerup and PowerupLevel.
 * Values and titles are separate data, so changing a level means editing both.
 */
#include "config/PowerupsConfig.h"

#include "config/DebugFlags.h"

std::vector<Powerup> buildPowerupsConfig() {
    // FAR_TRAVEL raises the first fast start level from 500 to 3500 metres, while its title still
    // reads 500m.
    return {
        {"fast_start",
         "powerups/pu_fast_start.png",
         200,
         {{FAR_TRAVEL ? 3500.0 : 500.0, {"Fast start", "500m"}},
          {750, {"Fast start", "750m"}},
          {1000, {"Fast start", "1000m"}},
          {1250, {"Fast start", "1250m"}},
          {1500, {"Fast start", "1500m"}}}},
        // The fifth magnet level is 1.8 under the title "70%".
        {"magnet",
         "powerups/pu_magnet.png",
         100,
         {{1.3, {"30%", "more magnets"}},
          {1.4, {"40%", "more magnets"}},
          {1.5, {"50%", "more magnets"}},
          {1.6, {"60%", "more magnets"}},
          {1.8, {"70%", "more magnets"}}}},
        {"coins",
         "powerups/pu_coins.png",
         150,
         {{1.2, {"20%", "more coins"}},
          {1.3, {"30%", "more coins"}},
          {1.4, {"40%", "more coins"}},
          {1.5, {"50%", "more coins"}},
          {1.6, {"60%", "more coins"}}}},
    };
}
