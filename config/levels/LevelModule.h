#pragma once
#include <map>
#include <string>
#include <vector>

#include "config/levels/LayerDescription.h"
#include "config/levels/ObjectKind.h"

// What one level module contributes: layers (in its own order) and object kinds.
struct LevelModule {
    std::vector<LayerDescription> parallaxes;
    std::map<std::string, ObjectKind> objects;
};

namespace levels {

// Concatenates the modules' layers in module order (each in its own order) and merges their
// kinds, a later module's kind replacing an earlier one of the same name.
LevelModule assemble(const std::vector<LevelModule>& modules);

// The modules in the order the game data assembles them: the environments, billboards, common.
std::vector<LevelModule> shippedModules();

LevelModule finland();
LevelModule mountains();
LevelModule colombiaForest();
LevelModule colombiaMeadow();
LevelModule sochiMeadow();
LevelModule sochiTrack();
LevelModule airport();
LevelModule billboards();
LevelModule common();

// The gameplay layer's rows and the obstacle, coin and pickup kinds that `common` is made of.
std::vector<SpawnRow> distributions();
std::map<std::string, ObjectKind> objects();
}  // namespace levels
