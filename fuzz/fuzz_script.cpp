// Script lines come from whoever drives the game: whatever the text, the reader carries out a
// line or stops with a reason, and never crashes the game. Each input may run a few hundred
// frames; a line asking for more is cut short there by the frame hook.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "automation/ScriptRunner.h"
#include "fuzz/GameFixture.h"

namespace {
constexpr long long FRAME_BUDGET = 300;
struct BudgetSpent {};
long long framesLeft = 0;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzGame().setBeforeFrame([] {
        if (--framesLeft < 0) throw BudgetSpent{};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game& game = fuzzGame();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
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
