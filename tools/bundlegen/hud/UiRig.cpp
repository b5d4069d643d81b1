/*
 * Turns the flat layout of a screen into a skeleton by feeding bones, slots and attachments to a
 * CharacterRig. The constructor lays the root bone, the layout calls build on it, and finish comes
 * last: it checks the result against the entry that was asked for and then hands over the art.
 * Stretched pictures bypass the rig's own painting and wait in _extra until finish adds them to
 * the images.
 */
#include "tools/bundlegen/hud/UiRig.h"

#include <stdexcept>

namespace bundlegen {

namespace {

// Keeps the slash, so the result goes straight in front of an image name; a bare file name gives
// an empty folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

// The folder is cut off first, so a dot in a folder name is not taken for the extension:
// "a.b/buttons" gives "buttons".
std::string UiRig::stemOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// _entry only refers to the request's entry, which has to outlive this object because finish still
// reads it.
UiRig::UiRig(const ArtRequest& request, double drawScale)
    : _entry(request.entry),
      _rig(request, drawScale),
      _folder(folderOf(request.entry.path)),
      _stem(stemOf(request.entry.path)) {
    _rig.bone("root", "", {0, 0});
}

void UiRig::group(const std::string& name, const std::string& parent, Point at) { _rig.bone(name, parent, at); }

void UiRig::piece(const std::string& name, const std::string& parent, Box box, const Draw& draw,
                  std::optional<Color> color, bool additive) {
    _rig.bone(name, parent, box.centre());
    _rig.slot(name, name, name, color, additive);
    _rig.attach("default", name, name, _image(name), box, draw);
}

void UiRig::alternative(const std::string& slot, const std::string& key, Box box, const Draw& draw) {
    // In "buttons.json", slot "sound" with key "off" gets the image "buttons/sound_off", while the
    // key alone names the attachment within the slot.
    _rig.attach("default", slot, key, _image(slot + "_" + key), box, draw);
}

void UiRig::text(const std::string& slot, const std::string& parent, Box box, std::optional<Color> color) {
    // The game lays a text slot's box out round its region lopsidedly: centred text centres a
    // quarter of the width left of the region's middle; the box runs from 0.55 of the height
    // above the region's centre to 0.95 below it. The region is shifted so the text lands in `box`.
    const std::string align = slot.substr(slot.rfind('-') + 1);
    const double w = box.width(), h = box.height();
    Point at = box.centre();
    // Centred text in a box from (0, 0) to (200, 40) puts the region's middle at (150, 12). The
    // game's box then runs from -10 to 50 in height, evenly about 20, the middle of the box asked
    // for.
    if (align.find('l') == std::string::npos && align.find('r') == std::string::npos) at.x += w / 4;
    if (align.find('t') != std::string::npos)
        at.y = box.y0 + 0.55 * h;
    else if (align.find('b') != std::string::npos)
        at.y = box.y1 - 0.95 * h;
    else
        at.y -= 0.2 * h;
    _rig.bone(slot, parent, at);
    _rig.slot(slot, slot, "text", color);
    // No picture: the game draws the slot's text in the region.
    _rig.writer().attach("default", slot, "text", {.image = "text", .width = w, .height = h});
}

void UiRig::stretched(const std::string& name, const std::string& parent, Box box, int pixels, const Draw& draw,
                      std::optional<Color> color) {
    _rig.bone(name, parent, box.centre());
    _rig.slot(name, name, name, color);
    _rig.writer().attach("default", name, name, {.image = _image(name), .width = box.width(), .height = box.height()});
    // The image stays this small whatever the box; the region attached above has the box's full
    // size and does the stretching.
    auto canvas = std::make_unique<Canvas>(1, 1, pixels);
    Painter p(canvas->cr());
    draw(p);
    _extra[_folder + _image(name) + ".png"] = std::move(canvas);
}

SkeletonArt UiRig::finish() {
    nlohmann::ordered_json json = _rig.writer().json();
    const SkeletonWriter& w = _rig.writer();
    // Collects everything that is absent, so one exception names it all.
    std::string missing;
    for (const std::string& slot : _entry.slots)
        if (!w.hasSlot(slot)) missing += " slot " + slot;
    for (const std::string& a : _entry.animations)
        if (!json.contains("animations") || !json["animations"].contains(a)) missing += " animation " + a;
    for (const std::string& tag : _entry.texts) {
        bool found = false;
        // The dash after the tag keeps "time" from being satisfied by a slot such as
        // "_text-timer-c".
        for (const auto& slot : json["slots"])
            found |= slot["name"].get<std::string>().rfind("_text-" + tag + "-", 0) == 0;
        if (!found) missing += " text " + tag;
    }
    for (const auto& [slot, keys] : _entry.attachments)
        for (const std::string& key : keys)
            if (!w.hasAttachment(slot, key)) missing += " attachment " + slot + "/" + key;
    if (!missing.empty()) throw std::logic_error(_entry.path + " lacks" + missing);
    SkeletonArt art = _rig.finish();
    // The canvases are moved out, so finish can be called only once.
    for (auto& [path, canvas] : _extra) art.images[path] = std::move(canvas);
    return art;
}

}  // namespace bundlegen
