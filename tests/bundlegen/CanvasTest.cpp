#include "tools/bundlegen/kit/Canvas.h"

#include <gtest/gtest.h>

namespace bundlegen {
namespace {

// Filling the design rectangle must leave no pixel partly covered, whatever the size's
// fraction of a pixel: strips tiled edge to edge would show the half-empty column as a seam.
TEST(Canvas, DesignRectangleCoversEveryPixel) {
    struct Case {
        double w, h, scale;
        int pixelW, pixelH;
    };
    const double desktop = 1024.0 * 40 / 71 / 1536;
    const Case cases[] = {
        {2048, 1536, desktop, 769, 577}, {4243, 527, desktop, 1594, 198}, {2726.4, 2044.8, desktop, 1024, 768},
        {10, 10, 1.0, 10, 10},           {0.2, 0.2, 1.0, 1, 1},
    };
    for (const Case& c : cases) {
        Canvas canvas(c.w, c.h, c.scale);
        ASSERT_EQ(canvas.pixelWidth(), c.pixelW) << c.w;
        ASSERT_EQ(canvas.pixelHeight(), c.pixelH) << c.h;
        cairo_rectangle(canvas.cr(), 0, 0, c.w, c.h);
        cairo_fill(canvas.cr());
        cairo_surface_t* s = canvas.surface();
        const unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        int partial = 0;
        for (int y = 0; y < c.pixelH; ++y)
            for (int x = 0; x < c.pixelW; ++x) partial += data[y * stride + x * 4 + 3] != 255;
        EXPECT_EQ(partial, 0) << c.w << " x " << c.h;
    }
    EXPECT_THROW(Canvas(0, 10, 1.0), std::invalid_argument);
}

}  // namespace
}  // namespace bundlegen
