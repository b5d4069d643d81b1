// Touches come from the player's hands and the platform: any order of downs, moves, ups and
// cancels of up to ten fingers, with wild ids and coordinates, sent into a running game through
// its touch controller with frames between, must never crash it. Half the inputs play in a run.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "fuzz/GameFixture.h"
#include "game/GameController.h"
#include "touches/Touch.h"
#include "touches/TouchController.h"

namespace {

constexpr int FINGERS = 10;
constexpr int TYPES[] = {Touch::TOUCH_DOWN, Touch::TOUCH_MOVE, Touch::TOUCH_UP, Touch::TOUCH_CANCEL};

double coordinate(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return in.ConsumeBool() ? std::numeric_limits<double>::infinity()
                                    : -std::numeric_limits<double>::infinity();
        case 2:
            return in.ConsumeFloatingPoint<double>();
        default:
            return in.ConsumeFloatingPointInRange<double>(-200.0, 1300.0);  // on and around the screen
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game& game = fuzzGame();
    FuzzedDataProvider in(data, size);
    auto& controller = game.controller();
    if (in.ConsumeBool()) {
        if (controller.mode() != "game1") controller.switchMode("game1", true);
    } else if (controller.mode() != "menu") {
        controller.switchMode("menu", true);
    }
    std::array<int, FINGERS> ids{};
    for (int i = 0; i < FINGERS; ++i) ids[i] = in.ConsumeBool() ? in.ConsumeIntegral<int>() : i;
    for (int event = 0; event < 64 && in.remaining_bytes() > 0; ++event) {
        int type = TYPES[in.ConsumeIntegralInRange<int>(0, 3)];
        int id = ids[in.ConsumeIntegralInRange<int>(0, FINGERS - 1)];
        double x = coordinate(in), y = coordinate(in);
        game.touches().onTouch(type, id, {x, y}, in.ConsumeIntegralInRange<int>(0, 3));
        for (int frames = in.ConsumeIntegralInRange<int>(0, 3); frames > 0; --frames) game.frame();
    }
    // Lift every finger, so the next input starts from a still hand.
    for (int id : ids) game.touches().onTouch(Touch::TOUCH_CANCEL, id, {0, 0}, 1);
    game.frame();
    return 0;
}
