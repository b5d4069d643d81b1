/*
 * Adds what the race track has beyond the layers shared by sochiMeadow(): cheering fans, a fence,
 * a side shield and a front decoration. It has no background or track strip of its own, so it
 * depends on the meadow's module. The fan kinds entered here also serve the meadow's distant fan
 * row.
 */
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "config/levels/LevelBuilders.h"
#include "config/levels/LevelModule.h"

namespace levels {

namespace {

const std::vector<std::string> TRACK = {"sochi-track"};

// Spectators: skeletons that start their cheering at a random moment and rise into place.
ObjectKind fan(const std::string& file, double scale, double x) {
    ObjectKind kind;
    kind.class_ = "GameObject";
    kind.offset_class = "standing";
    kind.offset = {x, 0};
    kind.spine = ObjectSpine{file, scale, std::nullopt, {{"idle", {"animation"}}}};
    kind.random_timing = 3;
    kind.slide_up = true;
    return kind;
}

}  // namespace

LevelModule sochiTrack() {
    LevelModule m;
    auto& p = m.parallaxes;

    p.push_back(
        rowLayer(TRACK, 5.5, 0.55, row(600, 200, 40, numbered("far_fan_", 1, 6, 1)), {{"standing", {900, 1000}}}));
    p.push_back(backgroundLayer(TRACK, 8, 0.8, "sochi_t08_fence.png", {3944, 300}, 520));
    // Orders 8.1 and 8.2 place the fans between the fence and the shield.
    p.push_back(rowLayer(TRACK, 8.1, 0.825, row(600, 200, 60, numbered("fan_", 1, 6, 1)), {{"standing", {600, 650}}}));
    p.push_back(backgroundLayer(TRACK, 8.2, 0.85, "sochi_t08_side_shield.png", {3944, 260}, 430));
    p.push_back(rowLayer(TRACK, 117, 2.4 * (1 - PADDER_ZOOM / 2), row(1500, 200, 20, {"st17_decor"}),
                         {{"standing", {-300, 0}}}));

    // Sideways shifts for the skeletons, indexed by fan number minus one; near and far fans share
    // them.
    const double X[] = {0, -329, 303, 623, -676, -676};
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        // Near fan 6 loads the skeleton of fan 5, which is why the last two shifts are equal. The
        // far fan 6 loads its own file with the same shift.
        m.objects["fan_" + n] = fan("spine/fans/fan_" + std::to_string(i == 6 ? 5 : i) + ".json", 0.65, X[i - 1]);
        m.objects["far_fan_" + n] = fan("spine/fans/fan_" + n + ".json", 0.3, X[i - 1]);
    }
    // 472.5 is half of 945, so the picture stands on its lower edge.
    m.objects["st17_decor"] = imageKind("sochi_t17_decor.png", {733, 945}, {0, 472.5});
    m.objects["pedestal"] = imageKind("pedestal.png", {708, 433}, {0, 216.5});
    return m;
}

}  // namespace levels
