#pragma once
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Mood.h"
#include "tools/bundlegen/kit/Painter.h"

namespace bundlegen {

class FontFace;

// The loading screen's two pictures: one wintry title scene ("SKI" in big snowy letters,
// Brek jumping over snowy pines) drawn twice with the same shapes, once at night and
// once lit up, so that the lit one can be faded and flashed over the dark one.
class TitlePicture {
public:
    // Drawers for the loading screen's dark and light pictures, under the paths the game's data gives.
    static void registerArt(ArtCatalog& catalog);

    // The scene's own coordinates: the pictures' design size (on a 1024-pixel-wide screen
    // exactly 1024 × 768 pixels). Canvases of another size get the scene scaled to fit.
    static constexpr double WIDTH = 2726.4;
    static constexpr double HEIGHT = 2044.8;

private:
    static std::unique_ptr<Canvas> _picture(const ArtRequest& request, const Mood& mood);
    static void _draw(Painter& p, const Mood& mood, const FontFace& font);
    static void _sky(Painter& p, const Mood& mood);
    static void _mountains(Painter& p, const Mood& mood);
    static void _hills(Painter& p, const Mood& mood);
    static void _pine(Painter& p, const Mood& mood, double x, double baseY, double height, double depth);
    static void _title(Painter& p, const Mood& mood, const FontFace& font);
    static void _skier(Painter& p, const Mood& mood);
};

}  // namespace bundlegen
