#pragma once
#include "tools/bundlegen/characters/SkierFigure.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// The skier's head in its setup place, painted three ways: a face (with hair, ear, cheek and
// an expression), a rival's helmet and visor, or a skull for the x-ray.
class SkierHeads {
public:
    enum class Expression { SMILE, OUCH, DIZZY };

    static void face(Painter& p, const SkierFigure::Look& look, Expression kind, double line);
    // The rival's racing helmet with its mirrored visor, and a confident grin.
    static void helmet(Painter& p, const SkierFigure::Look& look, double line);
    static void skull(Painter& p, double line);
};

}  // namespace bundlegen
