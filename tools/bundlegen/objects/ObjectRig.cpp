/*
 * Turns one art request into a skeleton and the images it shows. The constructor looks the entry's
 * path up in the game config for the load scale, which then sets both the image resolution and the
 * outline width. Each region() call draws an image and attaches it in one step, so the two agree.
 * finish() comes last: it checks the skeleton against the entry's lists and moves the images out
 * of the rig.
 */
#include "tools/bundlegen/objects/ObjectRig.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/kit/Canvas.h"

namespace bundlegen {

namespace {

constexpr double OUTLINE_PIXELS = 2.5;

}  // namespace

ObjectRig::ObjectRig(const ArtRequest& request)
    : _entry(request.entry), _pixelsPerUnit(request.pixelsPerUnit), _folder(request.folder()), _stem(request.stem()) {
    const std::string& path = _entry.path;
    // Drawn for the largest scale any kind loads it with, so no use of it looks soft.
    bool found = false;
    for (const auto& [name, kind] : config.game.objects) {
        if (!kind.spine || kind.spine->file != path) continue;
        // The first match counts whatever its scale, since _scale starts at 1 and a kind may load
        // at 0.5. The ground comes from the same kind as the scale: an offset.y of 30 at 0.5 gives
        // -60.
        if (!found || kind.spine->scale > _scale) {
            _scale = kind.spine->scale;
            _ground = -kind.offset.y / kind.spine->scale;
        }
        found = true;
    }
    if (!found) throw std::invalid_argument("no object kind uses " + path);
}

// Pixels turned into skeleton units: at 2 pixels per unit and scale 0.5 the line is 2.5 units.
double ObjectRig::line() const { return OUTLINE_PIXELS / (_pixelsPerUnit * _scale); }

void ObjectRig::region(const std::string& slot, const std::string& key, Point at, double w, double h,
                       const Picture& draw, double rotation) {
    // A stroke reaches half a line beyond its path, so this leaves a full line to spare on each
    // side.
    const double margin = line() * 1.5;
    const double fullW = w + 2 * margin, fullH = h + 2 * margin;
    const std::string image = _stem + "/" + key;
    const std::string path = _folder + image + ".png";
    // Checked up front because emplace would silently keep the first image and drop the second.
    if (_images.count(path)) throw std::logic_error("image drawn twice: " + path);
    auto canvas = std::make_unique<Canvas>(fullW, fullH, _pixelsPerUnit * _scale);
    Painter p(canvas->cr());
    p.translate(fullW / 2, fullH / 2);
    draw(p);
    _images.emplace(path, std::move(canvas));
    _skeleton.attach("default", slot, key,
                     {.image = image, .x = at.x, .y = at.y, .rotation = rotation, .width = fullW, .height = fullH});
}

SkeletonArt ObjectRig::finish() {
    nlohmann::ordered_json file = _skeleton.json();
    for (const std::string& slot : _entry.slots)
        if (!_skeleton.hasSlot(slot)) throw std::logic_error(_entry.path + " lacks the slot " + slot);
    for (const std::string& skin : _entry.skins)
        if (!file["skins"].contains(skin)) throw std::logic_error(_entry.path + " lacks the skin " + skin);
    for (const std::string& animation : _entry.animations)
        if (!file.contains("animations") || !file["animations"].contains(animation))
            throw std::logic_error(_entry.path + " lacks the animation " + animation);
    for (const auto& [slot, keys] : _entry.attachments)
        for (const std::string& key : keys)
            if (!_skeleton.hasAttachment(slot, key))
                throw std::logic_error(_entry.path + " lacks the attachment " + slot + "/" + key);
    return {_skeleton.text(), std::move(_images)};
}

std::vector<std::string> ObjectRig::files(const std::function<bool(const ObjectKind&)>& which) {
    std::set<std::string> files;
    for (const auto& [name, kind] : config.game.objects)
        if (kind.spine && which(kind)) files.insert(kind.spine->file);
    return {files.begin(), files.end()};
}

}  // namespace bundlegen
