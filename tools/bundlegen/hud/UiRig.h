#pragma once
#include <optional>
#include <string>

#include "tools/bundlegen/characters/CharacterRig.h"

namespace bundlegen {

// Builds a screen-like skeleton: buttons, pictures and texts laid out flat, each piece on a
// bone of its own at the centre of its box so that it zooms and pops about its middle. Boxes
// are in figure space (art units, x right, y down, origin at the skeleton's root). Image
// names carry the skeleton's own stem, so skeletons sharing a folder and atlas never clash.
class UiRig {
public:
    using Draw = CharacterRig::Draw;

    UiRig(const ArtRequest& request, double drawScale);

    CharacterRig& rig() { return _rig; }
    SkeletonWriter::Animation& animation(const std::string& name) { return _rig.animation(name); }
    // The house outline in art units.
    double line() const { return _rig.line(); }

    // A bone that carries other pieces, at `at`.
    void group(const std::string& name, const std::string& parent, Point at);
    // A slot named `name` on its own bone, showing one picture painted inside `box`.
    void piece(const std::string& name, const std::string& parent, Box box, const Draw& draw,
               std::optional<Color> color = std::nullopt, bool additive = false);
    // A further picture `key` for a slot made by `piece`, shown when the game or an
    // animation asks for it.
    void alternative(const std::string& slot, const std::string& key, Box box, const Draw& draw);
    // A text slot ("_text-TAG-ALIGN"): its box is where the text sits, its colour the text's.
    void text(const std::string& slot, const std::string& parent, Box box, std::optional<Color> color = std::nullopt);
    // A picture of flat colours stretched over a large box from a small image of
    // `pixels` × `pixels`; `draw` paints the unit square (0..1 both ways).
    void stretched(const std::string& name, const std::string& parent, Box box, int pixels, const Draw& draw,
                   std::optional<Color> color = std::nullopt);

    // The skeleton file and its images; throws when the game's entry asks for a slot,
    // text, animation or attachment the skeleton lacks.
    SkeletonArt finish();

    // The skeleton's file name without folder and extension ("buttons" for ".../buttons.json").
    static std::string stemOf(const std::string& path);

private:
    std::string _image(const std::string& name) const { return _stem + "/" + name; }

    const AssetEntry& _entry;
    CharacterRig _rig;
    std::string _folder;
    std::string _stem;
    std::map<std::string, std::unique_ptr<Canvas>> _extra;  // stretched images by bundle path
};

}  // namespace bundlegen
