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

// The modules, assembled in this order by the game data.
namespace levels {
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
