#include "tools/bundlegen/kit/Blur.h"

#include <gtest/gtest.h>

#include "tests/bundlegen/ArtInspection.h"

namespace bundlegen {
namespace {

// One white column at the left edge of a black strip, blurred either way.
std::unique_ptr<Canvas> blurredLine(Blur::Edges edges) {
    auto canvas = std::make_unique<Canvas>(40, 4, 1.0);
    cairo_set_source_rgb(canvas->cr(), 0, 0, 0);
    cairo_paint(canvas->cr());
    cairo_rectangle(canvas->cr(), 0, 0, 1, 4);
    cairo_set_source_rgb(canvas->cr(), 1, 1, 1);
    cairo_fill(canvas->cr());
    Blur::apply(*canvas, 3, edges);
    return canvas;
}

TEST(Blur, AStripBlursRoundItsSeamAndAPictureDoesNot) {
    auto wrapped = blurredLine(Blur::Edges::WRAP);
    // Round the seam the light spreads as far to the last column as to the second.
    EXPECT_GT(ArtInspection::at(*wrapped, 1, 2).r, 0.05);
    EXPECT_NEAR(ArtInspection::at(*wrapped, 39, 2).r, ArtInspection::at(*wrapped, 1, 2).r, 1.5 / 255);
    EXPECT_LT(ArtInspection::at(*wrapped, 0, 2).r, 0.9);
    // Nothing is gained or lost across the strip, and it stays opaque.
    double total = 0;
    for (int x = 0; x < 40; ++x) total += ArtInspection::at(*wrapped, x, 2).r;
    EXPECT_NEAR(total, 1.0, 0.05);
    EXPECT_EQ(ArtInspection::at(*wrapped, 20, 2).a, 1.0);

    auto clamped = blurredLine(Blur::Edges::CLAMP);
    EXPECT_EQ(ArtInspection::at(*clamped, 39, 2).r, 0.0);
    EXPECT_GT(ArtInspection::at(*clamped, 1, 2).r, 0.05);
}

}  // namespace
}  // namespace bundlegen
