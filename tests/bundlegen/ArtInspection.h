#pragma once
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/bundlegen/kit/Canvas.h"

namespace bundlegen {

// Looks at finished pictures the way a player would notice faults in them: seams where
// strips meet, hard edges where a picture is cut, brightness by depth. Channels are
// premultiplied, 0..1.
class ArtInspection {
public:
    struct Pixel {
        double r, g, b, a;
    };

    static Pixel at(const Canvas& canvas, int x, int y) {
        cairo_surface_t* s = canvas.surface();
        const auto* row = cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
        uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
        return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, (v >> 24) / 255.0};
    }

    // Mean difference of all four channels between two columns, 0..1.
    static double columnDifference(const Canvas& canvas, int x0, int x1) {
        double sum = 0;
        for (int y = 0; y < canvas.pixelHeight(); ++y) {
            Pixel a = at(canvas, x0, y), b = at(canvas, x1, y);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
        }
        return sum / (4.0 * canvas.pixelHeight());
    }

    // How much more the last column differs from the first than neighbouring columns
    // beside the seam differ from each other: at most about 1 where the right edge
    // continues the left, however busy the picture is there.
    static double seamRatio(const Canvas& canvas) {
        const int w = canvas.pixelWidth();
        double local = 1.0 / 255;
        for (int k = 0; k < 3; ++k)
            local =
                std::max({local, columnDifference(canvas, k, k + 1), columnDifference(canvas, w - 2 - k, w - 1 - k)});
        return columnDifference(canvas, w - 1, 0) / local;
    }

    // Share of a column's pixels that are more than half opaque.
    static double columnCover(const Canvas& canvas, int x) {
        int n = 0;
        for (int y = 0; y < canvas.pixelHeight(); ++y) n += at(canvas, x, y).a > 0.5;
        return static_cast<double>(n) / canvas.pixelHeight();
    }

    // The most opaque pixel along the picture's border.
    static double borderAlpha(const Canvas& canvas) {
        const int w = canvas.pixelWidth(), h = canvas.pixelHeight();
        double most = 0;
        for (int x = 0; x < w; ++x) most = std::max({most, at(canvas, x, 0).a, at(canvas, x, h - 1).a});
        for (int y = 0; y < h; ++y) most = std::max({most, at(canvas, 0, y).a, at(canvas, w - 1, y).a});
        return most;
    }

    // Luminance of the picture's colour where it covers, weighted by coverage; 0 for an
    // empty picture.
    static double luminance(const Canvas& canvas) {
        double sum = 0, weight = 0;
        for (int y = 0; y < canvas.pixelHeight(); ++y) {
            for (int x = 0; x < canvas.pixelWidth(); ++x) {
                Pixel p = at(canvas, x, y);
                sum += 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;  // premultiplied: already weighted
                weight += p.a;
            }
        }
        return weight > 0 ? sum / weight : 0;
    }

    // The least opaque pixel in the rows from `firstRow` down.
    static double leastAlphaBelow(const Canvas& canvas, int firstRow) {
        double least = 1;
        for (int y = std::max(0, firstRow); y < canvas.pixelHeight(); ++y)
            for (int x = 0; x < canvas.pixelWidth(); ++x) least = std::min(least, at(canvas, x, y).a);
        return least;
    }
};

}  // namespace bundlegen
