#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/DialogsConfig.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/writers/SkeletonWriter.h"

namespace bundlegen {

// Builds one screen's skeleton together with its attachments' images. Lengths are the
// skeleton's own units (y up, origin where the screen places the skeleton); images are drawn
// at the bundle's resolution for the scale the screen loads the skeleton with.
class ScreenRig {
public:
    // Draws an image in its own frame: origin at the image's centre, y down, skeleton units.
    using Picture = std::function<void(Painter&)>;

    // Where a text's anchor is: its centre, or its left or right end, after the alignment
    // letters of the slot's name.
    struct TextPlace {
        Point at;            // y up, in the slot's bone frame
        double height;       // about the capital letters' height
        double width = 200;  // the room the text is meant to fill
        Color color = Color{1, 1, 1, 1};
    };

    explicit ScreenRig(const ArtRequest& request);

    SkeletonWriter& skeleton() { return _skeleton; }
    const DialogSettings& settings() const { return _settings; }
    // The house outline: 2.5 pixels on the desktop screen.
    double line() const;
    // Skeleton units per pixel on the desktop screen.
    double unitsPerPixel() const;

    // A bone under `parent` at (x, y).
    void bone(const std::string& name, const std::string& parent, double x, double y);
    // A slot on `bone` showing an image of w × h (plus a margin for its outline) centred on
    // `at`; the slot shows it in the setup pose unless `hidden`, which starts it transparent.
    void image(const std::string& slot, const std::string& bone, Point at, double w, double h, const Picture& draw,
               bool hidden = false);
    // A button's "_ad" slot: a white glow of the button's size over it, clear at rest. Its
    // alpha is the least above nothing, since the game hides a slot of alpha 0 whatever
    // colour the pressed button gives it.
    void highlight(const std::string& slot, const std::string& bone, Point at, double w, double h);
    // Another image for a slot that exists, under its own key.
    void variant(const std::string& slot, const std::string& key, Point at, double w, double h, const Picture& draw);
    // A text slot "_text-TAG-ALIGN" placed so that the game's text for TAG lands at `place`,
    // whatever offset and size the screen's settings give the tag.
    void text(const std::string& tag, const std::string& align, const std::string& bone, const TextPlace& place);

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

    // The outline width in the units of the screen whose skeleton is `skeletonPath`.
    static double lineOf(const ArtRequest& request, const std::string& skeletonPath);
    // Canvas of w × h skeleton units for a dialog's own image outside its skeleton.
    static std::unique_ptr<Canvas> canvas(const ArtRequest& request, const std::string& skeletonPath, double w,
                                          double h);
    // The settings record of the screen whose skeleton is `path`; throws for any other path.
    static const DialogSettings& settingsOf(const std::string& path);

private:
    std::string _key(const std::string& slot) const;

    const AssetEntry& _entry;
    const DialogSettings& _settings;
    double _pixelsPerUnit;
    std::string _folder;
    std::string _stem;
    SkeletonWriter _skeleton;
    std::map<std::string, std::unique_ptr<Canvas>> _images;
    std::vector<std::pair<std::string, Color>> _slotColors;  // in draw order
};

}  // namespace bundlegen
