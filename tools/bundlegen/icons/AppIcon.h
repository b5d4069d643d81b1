#pragma once
#include <cstdint>
#include <vector>

namespace bundlegen {

// The desktop's icon of the game: Brek's face on a snowy hill in a deep blue rounded square
// with the panels' light border. Drawn anew at each size, so small icons stay crisp.
class AppIcon {
public:
    // The sizes a desktop asks for, in pixels.
    static constexpr int SIZES[] = {32, 48, 64, 128, 256};
    static std::vector<uint8_t> png(int size);
};

}  // namespace bundlegen
