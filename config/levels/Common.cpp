#include "config/levels/LevelModule.h"

namespace levels {

LevelModule common() {
    // The gameplay layer: every obstacle, coin and pickup spawns here, just behind the skier.
    LayerDescription gameplay;
    gameplay.env = {"all"};
    gameplay.multiplier = 1;
    gameplay.order = 99;
    gameplay.show_swipe = true;
    gameplay.object_offsets = {{"standing", {300, 300}}, {"hanging", {800, 1200}}};
    gameplay.object_distribution = distributions();

    LevelModule m;
    m.parallaxes.push_back(gameplay);
    m.objects = objects();
    return m;
}

}  // namespace levels
