#pragma once
#include <functional>
#include <string>

#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/FontFace.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// The screens' house pieces: deep blue panels with a light inner border, pressable buttons
// with a bottom shadow, their white highlight glows, the icons and lettering. Every piece is
// centred on the origin, y down; `line` is the outline width.
class ScreenPaint {
public:
    static constexpr Color WHITE{1, 1, 1, 1};
    // Secondary lines of text: white, a little see-through.
    static constexpr Color SOFT_WHITE{1, 1, 1, 0.8};
    static constexpr Color PAPER = Color::rgb8(0xFB, 0xF7, 0xEE);
    static constexpr Color STEEL = Color::rgb8(0x45, 0x7B, 0x9D);
    static constexpr Color CARD = Color::rgb8(0x2B, 0x4C, 0x7E);
    static constexpr Color GOLD = Color::rgb8(0xF4, 0xC4, 0x30);
    static constexpr Color BADGE_RED = Color::rgb8(0xE6, 0x39, 0x46);

    enum class Align { LEFT, CENTRE, RIGHT };

    // The outline colour of a fill.
    static Color ink(const Color& fill) { return fill.shade(-0.6).withAlpha(1); }

    // The room a panel's shadow needs around it, both sides together.
    static double shadowRoom(double line) { return 28 * line; }
    // A window: soft shadow, deep blue body lit from the top, light inner border.
    static void panel(Painter& p, double w, double h, double line);
    // A lighter box inside a panel, for one offer or one line.
    static void card(Painter& p, double w, double h, double line, const Color& fill = CARD);
    // A sheet of paper inside a panel, for pages of text.
    static void paper(Painter& p, double w, double h, double line);
    // A picture's frame: the drawing `inside` clipped to a rounded window with a light rim.
    static void framed(Painter& p, double w, double h, double line, const std::function<void()>& inside);
    // A banner with folded ends, for a screen's title.
    static void ribbon(Painter& p, double w, double h, const Color& fill, double line);
    // A pressable button: rounded (a circle when w == h), a darker bottom lip, a glossy top.
    static void button(Painter& p, double w, double h, const Color& fill, double line);
    // The "_ad" highlight of a button of the same size: a white glow over its shape.
    static void glow(Painter& p, double w, double h);

    // White icons about `s` across, for buttons.
    static void home(Painter& p, double s, const Color& c = WHITE);
    static void close(Painter& p, double s, const Color& c = WHITE);
    static void plus(Painter& p, double s, const Color& c = WHITE);
    static void play(Painter& p, double s, const Color& c = WHITE);
    static void arrow(Painter& p, double s, const Color& c = WHITE);
    // A gold coin with a star stamp, radius r.
    static void coin(Painter& p, double r, double line);
    // A blank round medallion for an icon the game replaces.
    static void medallion(Painter& p, double r, double line, const Color& fill);
    // A level marker: filled, or an empty ring.
    static void marker(Painter& p, double r, double line, bool filled);
    // A wrapped energy bar with a lightning bolt, w × h.
    static void energyBar(Painter& p, double w, double h, double line);

    // One line of lettering with its baseline at y; x is its left end, centre or right end.
    static void words(Painter& p, const FontFace& face, const std::string& text, double size, double x, double y,
                      Align align, const Color& c);
    // Lettering wrapped into lines of at most `width`, the first baseline at y; returns the
    // baseline of the last line.
    static double paragraph(Painter& p, const FontFace& face, const std::string& text, double size, double x, double y,
                            double width, double leading, const Color& c);
    // The width of a line of lettering.
    static double measure(Painter& p, const FontFace& face, const std::string& text, double size);
};

}  // namespace bundlegen
