#pragma once

namespace engine {

// SMOOTH is the default: ease in and out.
enum class Ease { LINEAR, EASE_IN, EASE_OUT, SOFT_EASE_IN, SOFT_EASE_OUT, SMOOTH };

// Maps t in [0, 1] to eased progress in [0, 1].
double easeValue(Ease ease, double t);

}  // namespace engine
