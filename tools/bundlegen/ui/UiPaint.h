#pragma once
#include <functional>
#include <optional>
#include <string>

#include "tools/bundlegen/characters/CharacterKit.h"
#include "tools/bundlegen/characters/CharacterRig.h"
#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/FontFace.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/kit/Palette.h"

namespace bundlegen {

// The look of the screens, the HUD, the menu and the tutorial: deep blue panels with a light
// inner border, pressable buttons with a darker lip below them, their white highlight glows,
// the glyphs and the lettering. Boxes are in the picture's own space, y down; `line` is the
// outline width. Pieces given a width and height instead are centred on the origin.
class UiPaint {
public:
    static constexpr Color WHITE{1, 1, 1, 1};
    // Secondary lines of text: white, a little see-through.
    static constexpr Color SOFT_WHITE{1, 1, 1, 0.8};

    enum class Align { LEFT, CENTRE, RIGHT };
    enum class Glyph {
        HOME,
        CLOSE,
        PLUS,
        PLAY,
        ARROW,
        PAUSE,
        SOUND_ON,
        SOUND_OFF,
        MUSIC_ON,
        MUSIC_OFF,
        BOOK,
        HEART,
        FB,
        BIRD
    };

    // The outline colour of a fill, opaque.
    static Color ink(const Color& fill) { return CharacterKit::outlineOf(fill).withAlpha(1); }

    // The room a panel's shadow needs beyond its box, both sides together.
    static double shadowRoom(double line) { return 28 * line; }
    // A window filling `box`: a soft shadow beyond it, a deep blue body lit from the top, the
    // light inner border. Its corners round by 0.08 of its smaller side unless `radius` says.
    static void panel(Painter& p, Box box, double line, std::optional<double> radius = std::nullopt);
    // A lighter box inside a panel, for one offer or one line.
    static void card(Painter& p, double w, double h, double line, const Color& fill = Palette::CARD);
    // A sheet of paper inside a panel, for pages of text.
    static void paper(Painter& p, double w, double h, double line);
    // A picture's frame: the drawing `inside` clipped to a rounded window with a light rim.
    static void framed(Painter& p, double w, double h, double line, const std::function<void()>& inside);
    // A banner with folded ends, for a screen's title.
    static void ribbon(Painter& p, double w, double h, const Color& fill, double line);
    // A pressable button filling `box`, its lip included: a darker lip below its face, a
    // glossy top. A square one is round unless `radius` says; others round by 0.42 of their
    // height.
    static void button(Painter& p, Box box, const Color& fill, double line,
                       std::optional<double> radius = std::nullopt);
    // The face of a button filling `box`: the box above its lip.
    static Box faceOf(Box box);
    // The "_ad" highlight of a button of that box and radius: a white glow over its face.
    static void glow(Painter& p, Box box, std::optional<double> radius = std::nullopt);
    // A glyph `size` across centred on c; with an `outline` colour, outlined in it.
    static void glyph(Painter& p, Glyph g, Point c, double size, const Color& fill,
                      std::optional<Color> outline = std::nullopt);
    // A gold coin with a star stamp, radius r.
    static void coin(Painter& p, double r, double line);
    // A blank round medallion for an icon the game replaces.
    static void medallion(Painter& p, double r, double line, const Color& fill);
    // A level marker: filled, or an empty ring.
    static void marker(Painter& p, double r, double line, bool filled);
    // A wrapped energy bar with a lightning bolt, w × h.
    static void energyBar(Painter& p, double w, double h, double line);

    // The bundle's font, and its lighter cut for long lettering.
    static const FontFace& font();
    static const FontFace& bookFont();
    // The width of a line of lettering.
    static double measure(Painter& p, const FontFace& face, const std::string& text, double size);
    // One line of lettering with its baseline at y; x is its left end, centre or right end.
    static void words(Painter& p, const FontFace& face, const std::string& text, double size, double x, double y,
                      Align align, const Color& c);
    // Lettering wrapped into lines of at most `width`, the first baseline at y; returns the
    // baseline of the last line.
    static double paragraph(Painter& p, const FontFace& face, const std::string& text, double size, double x, double y,
                            double width, double leading, const Color& c);
    // Lettering centred on c both ways, outlined by `line` (none at 0).
    static void label(Painter& p, const FontFace& face, const std::string& text, double size, Point c,
                      const Color& fill, const Color& outline, double line);
};

}  // namespace bundlegen
