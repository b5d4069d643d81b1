#pragma once
#include <string>

#include "tools/bundlegen/characters/CharacterRig.h"
#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/kit/FontFace.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

// The look of the screens, the HUD and the menu: rounded buttons with a lip below them,
// deep blue panels with a light inner border, white glyphs and outlined lettering.
class UiPaint {
public:
    enum class Glyph {
        HOME,
        CLOSE,
        PLUS,
        PLAY,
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

    // A pressable button filling `box` (its lip included): lit from the top left, a darker
    // lip along its bottom, the house outline.
    static void button(Painter& p, Box box, const Color& c, double line, double radius);
    static void roundButton(Painter& p, Point centre, double r, const Color& c, double line);
    // A panel: deep blue, lit softly, a light inner border.
    static void panel(Painter& p, Box box, double radius, double line);
    // The "_ad" highlight: a white glow over a button of that box.
    static void highlight(Painter& p, Box box, double radius);
    // A glyph `size` across, centred on c.
    static void glyph(Painter& p, Glyph g, Point c, double size, const Color& colour);
    // Lettering centred on c (both ways), filled and outlined.
    static void label(Painter& p, const FontFace& font, const std::string& text, double size, Point c,
                      const Color& fill, const Color& outline, double line);
    // The width of a text in that size.
    static double textWidth(Painter& p, const FontFace& font, const std::string& text, double size);
    // The font the bundle ships.
    static const FontFace& font();

    static constexpr Color WHITE{1, 1, 1, 1};
};

}  // namespace bundlegen
