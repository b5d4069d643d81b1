/*
 * Blurs a canvas in place by running a box average along every row and then every column, three
 * times over. apply turns the radius into a pixel half-width and _pass handles one line at a time,
 * using a scratch buffer shared by all the calls.
 */
#include "tools/bundlegen/kit/Blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bundlegen {

void Blur::_pass(unsigned char* data, int count, int step, int radius, bool wrap, std::vector<int>& scratch) {
    // A sliding box sum over `count` pixels `step` bytes apart, all four premultiplied
    // channels at once; premultiplied colour blurs without dark fringes.
    scratch.assign(static_cast<size_t>(count) * 4, 0);
    auto at = [&](int i) -> const unsigned char* {
        // C++ keeps the sign in %, hence the second step: with count 5, -2 becomes 3. Clamping
        // repeats the end pixel instead.
        if (wrap)
            i = ((i % count) + count) % count;
        else
            i = std::clamp(i, 0, count - 1);
        return data + static_cast<size_t>(i) * step;
    };
    int sum[4] = {0, 0, 0, 0};
    for (int i = -radius; i <= radius; ++i)
        for (int c = 0; c < 4; ++c) sum[c] += at(i)[c];
    const int width = 2 * radius + 1;
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c) {
            // Adding half the width rounds to nearest: a sum of 71 over 3 gives 24. Results wait
            // in scratch because later sums still read the original pixels.
            scratch[static_cast<size_t>(i) * 4 + c] = (sum[c] + width / 2) / width;
            sum[c] += at(i + radius + 1)[c] - at(i - radius)[c];
        }
    }
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c) data[static_cast<size_t>(i) * step + c] = scratch[static_cast<size_t>(i) * 4 + c];
}

void Blur::apply(Canvas& canvas, double radius, Edges edges) {
    cairo_surface_t* surface = canvas.surface();
    const int w = canvas.pixelWidth(), h = canvas.pixelHeight();
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Three boxes of this half-width make a Gaussian of the asked radius.
    const double pixels = radius * w / canvas.width();
    // Five pixels give 2.89, so a half-width of 3 and a window of 7. Below about 0.87 pixels it is
    // 0 and the picture stays untouched.
    const int box = std::max(0, static_cast<int>(std::lround(pixels / std::sqrt(3.0))));
    if (box == 0) return;
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            _pass(data + static_cast<size_t>(y) * stride, w, 4, std::min(box, w / 2), edges == Edges::WRAP, scratch);
        for (int x = 0; x < w; ++x)
            _pass(data + static_cast<size_t>(x) * 4, h, stride, std::min(box, h / 2), false, scratch);
    }
    // Cairo must be told that its pixels were changed directly.
    cairo_surface_mark_dirty(surface);
}

}  // namespace bundlegen
