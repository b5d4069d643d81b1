/*
 * Joins the modules' layers and object kinds into one set and lists the modules that go into it.
 */
#include "config/levels/LevelModule.h"

namespace levels {

LevelModule assemble(const std::vector<LevelModule>& modules) {
    LevelModule all;
    for (const auto& module : modules) {
        all.parallaxes.insert(all.parallaxes.end(), module.parallaxes.begin(), module.parallaxes.end());
        for (const auto& [name, kind] : module.objects) {
            // A plain insert would keep the earlier kind when a name repeats.
            all.objects.insert_or_assign(name, kind);
        }
    }
    return all;
}

std::vector<LevelModule> shippedModules() {
    return {finland(),    mountains(), colombiaForest(), colombiaMeadow(), sochiMeadow(),
            sochiTrack(), airport(),   billboards(),     common()};
}

}  // namespace levels
