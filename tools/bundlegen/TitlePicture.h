#pragma once
#include "tools/bundlegen/Bundle.h"
#include "tools/bundlegen/Mood.h"
#include "tools/bundlegen/Painter.h"

namespace bundlegen {

class FontFace;

// The loading screen's two pictures: one wintry title scene ("SKI" in big snowy letters,
// Brek jumping over snowy pines) drawn twice with the same shapes, once at night and
// once lit up, so that the lit one can be faded and flashed over the dark one.
class TitlePicture {
public:
    static void write(Bundle& bundle);

    // The pictures' size in design units; on a 1024-pixel-wide screen exactly 1024 × 768 pixels.
    static constexpr double WIDTH = 2726.4;
    static constexpr double HEIGHT = 2044.8;
    static constexpr int PIXEL_WIDTH = 1024;
    static constexpr int JPEG_QUALITY = 90;
    static constexpr const char* DARK = "loading/loading_0.jpg";
    static constexpr const char* LIGHT = "loading/loading_1.jpg";

private:
    static void _draw(Painter& p, const Mood& mood, const FontFace& font);
    static void _sky(Painter& p, const Mood& mood);
    static void _mountains(Painter& p, const Mood& mood);
    static void _hills(Painter& p, const Mood& mood);
    static void _pine(Painter& p, const Mood& mood, double x, double baseY, double height, double depth);
    static void _title(Painter& p, const Mood& mood, const FontFace& font);
    static void _skier(Painter& p, const Mood& mood);
};

}  // namespace bundlegen
