#pragma once
#include <vector>

#include "tools/bundlegen/kit/Canvas.h"

namespace bundlegen {

// Softens a finished picture: far scenery reads as out of focus and so as far. A strip is
// blurred round its seam, so the right edge still continues the left.
class Blur {
public:
    enum class Edges { WRAP, CLAMP };

    // Three box passes each way, about a Gaussian of `radius` design units.
    static void apply(Canvas& canvas, double radius, Edges edges);

private:
    static void _pass(unsigned char* data, int count, int step, int radius, bool wrap, std::vector<int>& scratch);
};

}  // namespace bundlegen
