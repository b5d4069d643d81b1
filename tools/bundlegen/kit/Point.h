#pragma once

namespace bundlegen {

// A position in the caller's drawing units, y down.
struct Point {
    double x = 0, y = 0;
};

}  // namespace bundlegen
