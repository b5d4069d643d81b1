/*
 * Paints the icon in layers, with sky, snow hill and face inside a clip and two frames over its
 * edge, takes its lengths as shares of the size, and returns the encoded PNG bytes.
 */
#include "tools/bundlegen/icons/AppIcon.h"

#include <algorithm>

#include "tools/bundlegen/icons/Emblems.h"
#include "tools/bundlegen/kit/Canvas.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/kit/Palette.h"
#include "tools/bundlegen/writers/ImageCodec.h"

namespace bundlegen {

std::vector<uint8_t> AppIcon::png(int size) {
    Canvas canvas(size, size, 1);
    Painter p(canvas.cr());
    const double s = size;
    // Outlines no thinner than a pixel, so the face still reads at 32 pixels.
    const double line = std::max(1.0, s / 110);
    const double inset = s * 0.04, corner = s * 0.2;
    p.roundedRect(inset, inset, s - 2 * inset, s - 2 * inset, corner);
    p.fillLinearPreserve({0, inset}, {0, s - inset}, {{0, Palette::FI_SKY_TOP}, {1, Palette::FI_SKY_LOW}});
    // The clip uses up the preserved path, so the rectangle is built again below; without the
    // restore it would also cut off the frames' outer halves.
    p.save();
    cairo_clip(p.cr());
    p.ellipse(s * 0.5, s * 1.08, s * 0.78, s * 0.42);
    p.fill(Palette::SNOW_SHADE);
    p.ellipse(s * 0.42, s * 1.12, s * 0.7, s * 0.4);
    p.fill(Palette::SNOW);
    Emblems::brekFace(p, {s * 0.5, s * 0.5}, s * 0.66, line);
    p.restore();
    p.roundedRect(inset, inset, s - 2 * inset, s - 2 * inset, corner);
    p.stroke(Palette::PANEL_BORDER, std::max(1.0, s * 0.035));
    // Covers 0 to 0.04 s from the edge, hiding the light border's outer half.
    p.roundedRect(inset * 0.5, inset * 0.5, s - inset, s - inset, corner * 1.05);
    p.stroke(Palette::DEEP_BLUE, std::max(1.0, s * 0.04));
    return ImageCodec::png(canvas.surface());
}

}  // namespace bundlegen
