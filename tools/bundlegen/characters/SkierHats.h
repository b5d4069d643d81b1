#pragma once
#include <string>
#include <vector>

#include "tools/bundlegen/characters/CharacterRig.h"
#include "tools/bundlegen/characters/SkierFigure.h"

namespace bundlegen {

// The skier's hats, one design per hat group of the data, each group's slots its pieces: a
// plain beanie and a cap (never picked, so one look), a bobble hat in three pieces whose
// pom-pom swings on its own bone, a long stocking cap and a chullo with an ear flap. The
// picked hats take each skin's colours.
class SkierHats {
public:
    // Slots on the head (and the pom-pom bone) for every hat slot the data lists.
    static void add(CharacterRig& rig, const std::string& folder, const std::vector<SkierFigure::SkinLook>& skins);
};

}  // namespace bundlegen
