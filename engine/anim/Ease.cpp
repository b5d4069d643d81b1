#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

double easeValue(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case Ease::LINEAR:
            return t;
        case Ease::EASE_IN:
            return t * t;
        case Ease::EASE_OUT:
            return 1 - (1 - t) * (1 - t);
        // The soft curves sit between linear and the quadratic ones: t to the power 1.5.
        case Ease::SOFT_EASE_IN:
            return t * std::sqrt(t);
        case Ease::SOFT_EASE_OUT:
            return 1 - (1 - t) * std::sqrt(1 - t);
        case Ease::SMOOTH:
            return t * t * (3 - 2 * t);
    }
    return t;
}

}  // namespace engine
