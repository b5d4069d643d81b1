// Touches come from the player's hands and the platform: any order of downs, moves, ups and
// cancels of up to ten fingers, with wild ids and coordinates, sent into a running game through
// its touch controller with frames between, must never crash it. The game plays on across
// inputs, in a run or on a screen, and starts over every so many inputs.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "fuzz/GameFixture.h"
#include "touches/Touch.h"
#include "touches/TouchController.h"

namespace {

constexpr int FINGERS = 10;
// A headless frame costs more than everything else an input does; a few frames between the
// touches let the game answer them (screens open, gestures end), and the game's time still
// moves on from input to input.
constexpr int FRAME_BUDGET = 8;
constexpr long long START_OVER_EVERY = 500;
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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    gameFuzzerFlags(argc, argv);
    fuzzGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game& game = fuzzGame();
    startOverEvery(game, START_OVER_EVERY);
    FuzzedDataProvider in(data, size);
    int framesLeft = FRAME_BUDGET;
    std::array<int, FINGERS> ids{};
    for (int i = 0; i < FINGERS; ++i) ids[i] = in.ConsumeBool() ? in.ConsumeIntegral<int>() : i;
    for (int event = 0; event < 64 && in.remaining_bytes() > 0; ++event) {
        int type = TYPES[in.ConsumeIntegralInRange<int>(0, 3)];
        int id = ids[in.ConsumeIntegralInRange<int>(0, FINGERS - 1)];
        double x = coordinate(in), y = coordinate(in);
        game.touches().onTouch(type, id, {x, y}, in.ConsumeIntegralInRange<int>(0, 3));
        for (int frames = in.ConsumeIntegralInRange<int>(0, 3); frames > 0 && framesLeft > 0; --frames, --framesLeft) {
            game.frame();
        }
    }
    // Lift every finger, so the next input starts from a still hand.
    for (int id : ids) game.touches().onTouch(Touch::TOUCH_CANCEL, id, {0, 0}, 1);
    game.frame();
    return 0;
}
