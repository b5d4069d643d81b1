// Script lines come from whoever drives the game: whatever the text, the reader carries out a
// line or stops with a reason, and never crashes the game. The game plays on across inputs and
// starts over every so many. Each input may run ten frames, enough for a tap or a swipe to land or a
// screen to open; a line asking for more is cut short there by the frame hook (a frame costs
// more than reading any line).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "automation/ScriptRunner.h"
#include "fuzz/GameFixture.h"
#include "game/InputEvent.h"

namespace {
constexpr long long FRAME_BUDGET = 10;
constexpr long long START_OVER_EVERY = 500;
// A switch of mode builds a whole world, as costly as a hundred frames, and inputs that ask for
// one soon fill the corpus: the game takes one switch every so many inputs and refuses the
// others at its input gate, as it refuses outside input while a replay plays. The reader still
// reads every such line.
constexpr long long SWITCH_EVERY = 20;
// An input is read up to its first sixteen lines: longer ones add nothing the reader has not met
// in short ones, and the corpus filled with inputs of hundreds of `dump` lines, a millisecond
// each, until the fuzzer ran a tenth as fast.
constexpr int LINE_BUDGET = 16;
struct BudgetSpent {};
long long framesLeft = 0;
long long inputs = 0;
long long lastSwitch = -SWITCH_EVERY;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    gameFuzzerFlags(argc, argv);
    Game& game = fuzzGame();
    game.setBeforeFrame([] {
        if (--framesLeft < 0) throw BudgetSpent{};
    });
    game.setInputGate([](const InputEvent& event) {
        if (event.kind != InputEvent::Kind::SWITCH_MODE) return true;
        if (inputs - lastSwitch < SWITCH_EVERY) return false;
        lastSwitch = inputs;
        return true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game& game = fuzzGame();
    startOverEvery(game, START_OVER_EVERY);
    ++inputs;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t end = 0;
    for (int line = 0; line < LINE_BUDGET && end != std::string::npos; ++line) {
        end = text.find('\n', end);
        if (end != std::string::npos) ++end;
    }
    if (end != std::string::npos) text.resize(end);
    std::istringstream in(text);
    std::ostringstream out;
    std::string error;
    framesLeft = FRAME_BUDGET;
    try {
        ScriptRunner runner(game, out);
        if (!runner.run(in, false, error) && error.empty()) __builtin_trap();
        // A reason quotes only the start of a line: 80 characters, each at most four when escaped.
        if (error.size() > 1000) __builtin_trap();
    } catch (const BudgetSpent&) {
    }
    return 0;
}
