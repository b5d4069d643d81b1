#pragma once
#include <memory>
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Canvas.h"

namespace bundlegen {

// Draws a required image through a catalog and answers questions about its pixels:
// brightness, seams, edges and coverage. Channels are straight (not premultiplied), 0..1.
class ArtProbe {
public:
    ArtProbe(const ArtCatalog& catalog, const AssetEntry& entry);

    // Every required image whose path starts with `prefix`.
    static std::vector<AssetEntry> images(const std::string& prefix);
    // The required image of that path; throws when the data does not ask for it.
    static AssetEntry image(const std::string& path);
    // Expects the data to ask for images under `prefix` and the catalog to draw each of them
    // at its design size, more than a twentieth of it at least half opaque.
    static void expectDrawnAtDesignSize(const ArtCatalog& catalog, const std::string& prefix);

    bool drawn() const { return _canvas != nullptr; }
    int width() const;
    int height() const;
    double alpha(int x, int y) const;
    double luminance(int x, int y) const;
    // Over the pixels at least half opaque.
    double meanLuminance() const;
    double luminanceSpread() const;
    // Mean absolute difference of two columns' premultiplied channels, in 8-bit steps.
    double columnDifference(int a, int b) const;
    // The difference across the seam when the picture lies beside itself (last column to
    // first), and the 90th percentile of the differences between neighbouring columns inside.
    double seamDifference() const { return columnDifference(width() - 1, 0); }
    double typicalColumnStep() const;
    // The first row from the top at least half opaque in column x; height() when none is.
    int firstOpaqueRow(int x) const;
    // The share of at least half opaque pixels in rows [y0, y1).
    double opaqueShare(int y0, int y1) const;
    bool columnEmpty(int x) const;

private:
    const unsigned char* _pixel(int x, int y) const;

    std::unique_ptr<Canvas> _canvas;
    const unsigned char* _data = nullptr;
    int _stride = 0;
};

}  // namespace bundlegen
