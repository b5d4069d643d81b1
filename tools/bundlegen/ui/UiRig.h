#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/DialogsConfig.h"
#include "tools/bundlegen/characters/CharacterRig.h"
#include "tools/bundlegen/ui/UiPaint.h"

namespace bundlegen {

// Builds a screen-like skeleton (a screen, the menu, the HUD's medals and toast, the
// tutorial's pieces) with its attachments' images. Bones and pictures are placed either in
// figure space (art units, x right, y down, origin at the skeleton's root), or, as the screens
// lay themselves out, from a bone's origin with y up. Images are painted at the bundle's
// resolution for the largest scale the game shows the skeleton at, and their names carry the
// skeleton's own stem, so skeletons sharing a folder and atlas never clash.
class UiRig {
public:
    // Paints in figure space.
    using Draw = CharacterRig::Draw;
    // Paints an image in its own frame: origin at its centre, y down.
    using Picture = std::function<void(Painter&)>;

    // What the game gives the skeleton's text tags: offsets (x right, y down) and text sizes,
    // in skeleton units.
    struct Texts {
        std::map<std::string, engine::Vec2> offsets;
        std::map<std::string, double> sizes;
    };
    // Where a text's anchor is: its centre, or its left or right end, after the alignment
    // letters of the slot's name.
    struct TextPlace {
        Point at;            // y up, from the slot's bone
        double height;       // about the capital letters' height
        double width = 200;  // the room the text is meant to fill
        Color color = Color{1, 1, 1, 1};
    };

    // A screen's rig: its scale and texts from the screen's settings.
    explicit UiRig(const ArtRequest& request);
    UiRig(const ArtRequest& request, double scale, Texts texts = {});

    CharacterRig& rig() { return _rig; }
    SkeletonWriter& skeleton() { return _rig.writer(); }
    SkeletonWriter::Animation& animation(const std::string& name) { return _rig.animation(name); }
    // The house outline in skeleton units.
    double line() const { return _rig.line(); }

    // A bone at `at` in figure space.
    void group(const std::string& name, const std::string& parent, Point at);
    // A bone at (x, y) from its parent's origin, y up.
    void bone(const std::string& name, const std::string& parent, double x, double y);

    // A slot named `name` on its own bone at the centre of `box`, showing one picture painted
    // inside it.
    void piece(const std::string& name, const std::string& parent, Box box, const Draw& draw,
               std::optional<Color> color = std::nullopt, bool additive = false);
    // A slot on `bone` showing a picture of w × h (plus a margin for its outline) centred on
    // `at` from the bone's origin, y up; `hidden` starts it transparent.
    void image(const std::string& slot, const std::string& bone, Point at, double w, double h, const Picture& draw,
               bool hidden = false);
    // A further picture `key` for a slot, shown when the game or an animation asks for it.
    void alternative(const std::string& slot, const std::string& key, Box box, const Draw& draw);
    // A picture of flat colours stretched over a large box from a small image of
    // `pixels` × `pixels`; `draw` paints the unit square (0..1 both ways).
    void stretched(const std::string& name, const std::string& parent, Box box, int pixels, const Draw& draw,
                   std::optional<Color> color = std::nullopt);
    // A button's "_ad" slot on `bone`: a white glow over a button of w × h centred on `at`,
    // clear at rest. Its alpha is the least above nothing, since the game hides a slot of
    // alpha 0 whatever colour the pressed button gives it.
    void highlight(const std::string& slot, const std::string& bone, Point at, double w, double h,
                   std::optional<double> radius = std::nullopt);

    // A round button of `size` across centred on `bone`: the button `slot` in `fill`, its glow
    // `glow`, and `icon`, the white glyph `iconShare` of its size across, outlined in the
    // button's ink.
    void roundButton(const std::string& bone, const std::string& slot, const std::string& glow, const std::string& icon,
                     double size, const Color& fill, UiPaint::Glyph glyph, double iconShare = 0.5);

    // A text slot "_text-TAG-ALIGN" placed so that the game's text for TAG lands at `place`,
    // whatever offset and size the game gives the tag.
    void text(const std::string& tag, const std::string& align, const std::string& bone, const TextPlace& place);
    // The same for a text that fills `box` in figure space, its slot named in full.
    void text(const std::string& slot, const std::string& bone, Box box, std::optional<Color> color = std::nullopt);

    // Colour keys that fade every slot made so far, but those named in `except`, from its
    // setup colour to transparent between t0 and t1.
    void fadeOut(SkeletonWriter::Animation& animation, double t0, double t1,
                 const std::vector<std::string>& except = {}) const;

    // The skeleton file and its images; throws when the game's entry asks for a slot, text
    // tag, animation or attachment that the skeleton lacks.
    SkeletonArt finish();

    // Scale keys of a bone that pops up from nothing between t0 and t1, overshooting a little.
    static std::vector<SkeletonWriter::PairKey> pop(double t0, double t1);
    // Scale keys of a gentle breath over `period` seconds: 1, `amount`, 1.
    static std::vector<SkeletonWriter::PairKey> breathe(double period, double amount);

    // The settings of the screen whose skeleton is `path`; throws for any other path.
    static const DialogSettings& settingsOf(const std::string& path);
    // The outline width in the units of the screen whose skeleton is `path`.
    static double lineOf(const ArtRequest& request, const std::string& path);
    // Canvas of w × h skeleton units for a screen's own image outside its skeleton.
    static std::unique_ptr<Canvas> canvas(const ArtRequest& request, const std::string& path, double w, double h);

private:
    std::string _imageName(const std::string& key) const;
    void _image(const std::string& slot, const std::string& bone, Point at, double w, double h, const Picture& draw,
                std::optional<Color> color);
    void _slot(const std::string& name, const std::string& bone, const std::optional<std::string>& setup,
               std::optional<Color> color, bool additive = false);
    // A text slot whose text's anchor lands at `anchor` in figure space.
    void _text(const std::string& slot, const std::string& bone, Point anchor, double w, double h,
               std::optional<Color> color);

    const AssetEntry& _entry;
    Texts _texts;
    CharacterRig _rig;
    std::string _folder;
    std::string _stem;
    std::map<std::string, std::unique_ptr<Canvas>> _extra;   // stretched images by bundle path
    std::vector<std::pair<std::string, Color>> _slotColors;  // in draw order
};

}  // namespace bundlegen
