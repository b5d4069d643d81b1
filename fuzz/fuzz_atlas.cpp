// Atlas descriptions come from the bundle: whatever text a file holds, scanning must end in
// one of its outcomes without crashing, and the frames it keeps must make usable decks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzFlags.h"
#include "services/AtlasDeck.h"
#include "services/AtlasScanner.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addDefaultFlags(argc, argv, {"-max_len=8192"});  // whole files, not only their first 4 kB
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    AtlasScanner::Result result = AtlasScanner::scan(text);
    if (result.outcome != AtlasScanner::Outcome::SCANNED && !result.frames.empty()) __builtin_trap();
    for (const auto& [path, frame] : result.frames) {
        if (frame.image != result.image) __builtin_trap();
        AtlasDeck deck(std::make_shared<const AtlasFrame>(frame));
        deck.setRect(0, 64, 64, 0);
        deck.setUVRect(0.25, 0.75, 0.75, 0.25);
    }
    return 0;
}
