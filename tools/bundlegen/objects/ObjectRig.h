#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/levels/ObjectKind.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/writers/SkeletonWriter.h"

namespace bundlegen {

// Builds one track object's skeleton together with its attachments' images. Lengths are
// the skeleton's own units (y up, origin at the object's anchor); the images are drawn at
// the bundle's resolution for the scale the game loads the skeleton with, so they are
// sharp on screen whatever that scale is.
class ObjectRig {
public:
    // Draws an image in its own frame: origin at the image's centre, y down, skeleton units.
    using Picture = std::function<void(Painter&)>;

    explicit ObjectRig(const ArtRequest& request);

    SkeletonWriter& skeleton() { return _skeleton; }
    // The load scale of the kinds that use this skeleton.
    double scale() const { return _scale; }
    // Where the snow the object stands on lies, below its anchor (the kind's offset undone).
    double ground() const { return _ground; }
    // The house outline: 2.5 pixels on the desktop screen.
    double line() const;

    // Draws an image of w × h (plus a margin for its outline) and attaches it to `slot`
    // under `key`, centred on `at` in the slot's bone frame. Keys name the images, so each
    // is used once per skeleton.
    void region(const std::string& slot, const std::string& key, Point at, double w, double h, const Picture& draw,
                double rotation = 0);

    // The skeleton file and its images; throws when the game's entry asks for a slot,
    // skin, animation or attachment that the skeleton lacks.
    SkeletonArt finish();

    // The skeleton files of the object kinds that `which` picks, sorted, each once.
    static std::vector<std::string> files(const std::function<bool(const ObjectKind&)>& which);

private:
    const AssetEntry& _entry;
    double _pixelsPerUnit;
    double _scale = 1;
    double _ground = 0;
    std::string _folder;
    std::string _stem;
    SkeletonWriter _skeleton;
    std::map<std::string, std::unique_ptr<Canvas>> _images;
};

}  // namespace bundlegen
