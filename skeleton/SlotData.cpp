/*
 * Overwrites all four setup colour channels together, without clamping them.
 */
#include "skeleton/SlotData.h"

namespace spine {

void SlotData::setColor(double red, double green, double blue, double alpha) {
    r = red;
    g = green;
    b = blue;
    a = alpha;
}

}  // namespace spine
