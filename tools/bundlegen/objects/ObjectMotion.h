#pragma once
#include <vector>

#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/writers/SkeletonWriter.h"

namespace bundlegen {

// Keyframe lists for the motions the track objects share: thrown pieces, spins, fades and
// damped wobbles. Times are seconds, lengths skeleton units (y up), angles degrees.
class ObjectMotion {
public:
    using Keys = std::vector<SkeletonWriter::PairKey>;
    using Angles = std::vector<SkeletonWriter::AngleKey>;
    using Colors = std::vector<SkeletonWriter::ColorKey>;

    static constexpr SkeletonWriter::Bezier EASE_OUT{0.2, 0.6, 0.35, 1};
    static constexpr SkeletonWriter::Bezier EASE_IN{0.55, 0, 0.9, 0.45};
    static constexpr SkeletonWriter::Bezier EASE_IN_OUT{0.45, 0, 0.55, 1};

    // A piece thrown from `from` at t0 with `velocity` (units per second) and pulled down by
    // `gravity` until t1, keyed `steps` times along its arc; it rests at `from` before t0.
    // It never sinks below `floor` (the snow, in the same frame): it lands and slides on.
    static Keys arc(double t0, double t1, Point from, Point velocity, double gravity, int steps = 6,
                    double floor = -1e9);
    // A turn by `degrees` from t0 to t1 that slows down towards its end, keyed at most a
    // quarter turn apart so the runtime never takes the short way back.
    static Angles spin(double t0, double t1, double from, double degrees);
    // Alpha from `from` to `to` between t0 and t1 (held before and after), on `tint`.
    static Colors fade(double t0, double t1, double from, double to, const Color& tint = Color{1, 1, 1, 1});
    // A swing about `rest` that starts at `rest` + `amplitude` and halves `swings` times,
    // one swing every `period`, from t0 on; ends at `rest`.
    static Angles wobble(double t0, double period, double rest, double amplitude, int swings);
    // The same colour and alpha throughout: for a slot an animation shows as it is.
    static Colors hold(const Color& c);
};

}  // namespace bundlegen
