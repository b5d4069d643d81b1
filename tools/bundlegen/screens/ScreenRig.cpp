/*
 * Collects a screen's bones, slots, attachments and images, then checks them against what the
 * game's entry asks for. The constructor finds the screen's settings, whose scale, times the
 * pixels per unit, sets the resolution of the images. Bones come before the slots on them, and
 * slots before their variants. Each slot made here also has its setup colour recorded, so
 * fadeOut() must follow the slots it should fade. finish() comes last, because it moves the images
 * out of the rig.
 */
#include "tools/bundlegen/screens/ScreenRig.h"

#include <algorithm>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/kit/Canvas.h"
#include "tools/bundlegen/screens/ScreenPaint.h"

namespace bundlegen {

namespace {

constexpr double OUTLINE_PIXELS = 2.5;
// How the game lays a text slot's box around its region (see the skeleton loader): the
// text size is 1.35 times the region's height, and a centred line sits 0.2 heights below
// the region's centre and a quarter of its width left of it.
constexpr double TEXT_SIZE = 1.35;
constexpr double TEXT_DROP = 0.2;

// Keeps the trailing slash, so a file name can be appended directly: "a/b/c.json" gives "a/b/",
// and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

// Compares whole paths and returns the first match in the order listed. The result refers into the
// global config, and the rig holds that reference for its lifetime.
const DialogSettings& ScreenRig::settingsOf(const std::string& path) {
    const DialogsConfig& d = config.game.dialogs;
    for (const DialogSettings* s :
         {&d.start_screen, &d.upgrades_screen, &d.upgrade_line, &d.energy_screen, &d.pause_screen, &d.win_screen,
          &d.content_screen, &d.charity_screen, &d.credits_screen})
        if (s->spine == path) return *s;
    throw std::invalid_argument("no screen uses " + path);
}

std::unique_ptr<Canvas> ScreenRig::canvas(const ArtRequest& request, const std::string& skeletonPath, double w,
                                          double h) {
    const double scale = settingsOf(skeletonPath).scale;
    return std::make_unique<Canvas>(w, h, request.pixelsPerUnit * scale);
}

// The rig refers to the request's entry instead of copying it, so the entry must outlive the rig.
// An unknown path throws here, before anything is built.
ScreenRig::ScreenRig(const ArtRequest& request)
    : _entry(request.entry), _settings(settingsOf(request.entry.path)), _pixelsPerUnit(request.pixelsPerUnit) {
    const std::string& path = _entry.path;
    _folder = folderOf(path);
    size_t dot = path.rfind('.');
    // The stem is the file name without its extension: "ui/start.json" gives "start". A last dot
    // inside the folder part is no extension, so "ui.v2/start" keeps all of "start".
    _stem = path.substr(_folder.size(),
                        dot == std::string::npos || dot < _folder.size() ? std::string::npos : dot - _folder.size());
    _skeleton.bone({.name = "root"});
}

// With 2 pixels per unit and a scale of 0.25 a pixel is 2 units, so line() gives 5 units.
double ScreenRig::unitsPerPixel() const { return 1 / (_pixelsPerUnit * _settings.scale); }

double ScreenRig::line() const { return OUTLINE_PIXELS * unitsPerPixel(); }

double ScreenRig::lineOf(const ArtRequest& request, const std::string& skeletonPath) {
    return OUTLINE_PIXELS / (request.pixelsPerUnit * settingsOf(skeletonPath).scale);
}

// Used for the image's file name; the attachment's key in the skeleton keeps its spaces. Keys that
// differ just in a space or underscore therefore share a path, which variant() rejects.
std::string ScreenRig::_key(const std::string& slot) const {
    std::string key = slot;
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

void ScreenRig::bone(const std::string& name, const std::string& parent, double x, double y) {
    _skeleton.bone({.name = name, .parent = parent, .x = x, .y = y});
}

void ScreenRig::variant(const std::string& slot, const std::string& key, Point at, double w, double h,
                        const Picture& draw) {
    // An outline centred on the edge of w × h reaches half a line beyond it, so this margin leaves
    // one more line free on each side.
    const double margin = line() * 1.5;
    const double fullW = w + 2 * margin, fullH = h + 2 * margin;
    const std::string image = _stem + "/" + _key(key);
    const std::string path = _folder + image + ".png";
    // Without this check emplace would silently keep the first image and both attachments would
    // show it.
    if (_images.count(path)) throw std::logic_error("image drawn twice: " + path);
    auto canvas = std::make_unique<Canvas>(fullW, fullH, _pixelsPerUnit * _settings.scale);
    Painter p(canvas->cr());
    p.translate(fullW / 2, fullH / 2);
    draw(p);
    _images.emplace(path, std::move(canvas));
    _skeleton.attach("default", slot, key, {.image = image, .x = at.x, .y = at.y, .width = fullW, .height = fullH});
}

void ScreenRig::image(const std::string& slot, const std::string& bone, Point at, double w, double h,
                      const Picture& draw, bool hidden) {
    // The attachment's key is the slot's own name, so the call to variant() below supplies the
    // image that the setup pose refers to.
    SkeletonWriter::Slot s{.name = slot, .bone = bone, .attachment = slot};
    if (hidden) s.color = Color{1, 1, 1, 0};
    _skeleton.slot(s);
    _slotColors.emplace_back(slot, s.color.value_or(Color{1, 1, 1, 1}));
    variant(slot, slot, at, w, h, draw);
}

void ScreenRig::highlight(const std::string& slot, const std::string& bone, Point at, double w, double h) {
    // One step of an 8-bit channel, too faint to see.
    const Color resting{1, 1, 1, 1 / 255.0};
    _skeleton.slot({.name = slot, .bone = bone, .color = resting, .attachment = slot});
    _slotColors.emplace_back(slot, resting);
    variant(slot, slot, at, w, h, [w, h](Painter& p) { ScreenPaint::glow(p, w, h); });
}

void ScreenRig::text(const std::string& tag, const std::string& align, const std::string& bone,
                     const TextPlace& place) {
    const std::string slot = "_text-" + tag + "-" + align;
    Point offset{0, 0};
    if (auto it = _settings.offsets.find(tag); it != _settings.offsets.end()) offset = {it->second.x, it->second.y};
    double h = place.height;
    // The game multiplies the region's height by 1.35, so a configured size is divided by it
    // first: 54 gives a height of 40.
    if (auto it = _settings.text_size.find(tag); it != _settings.text_size.end()) h = it->second / TEXT_SIZE;
    const double w = place.width;
    // Undoes the game's shift of a centred line, so a width of 200 puts the region 50 to the right
    // of the anchor. An "l" in `align` is looked for before an "r", so the letters for a centred
    // text must contain neither.
    double x = place.at.x + w / 4;
    if (align.find('l') != std::string::npos)
        x = place.at.x + w / 2;
    else if (align.find('r') != std::string::npos)
        x = place.at.x - w / 2;
    // Offsets move the text right and down the screen; the skeleton's y points up.
    const double y = place.at.y + TEXT_DROP * h + offset.y;
    _skeleton.slot({.name = slot, .bone = bone, .color = place.color, .attachment = "text"});
    _slotColors.emplace_back(slot, place.color);
    _skeleton.attach("default", slot, "text", {.x = x - offset.x, .y = y, .width = w, .height = h});
}

std::vector<SkeletonWriter::PairKey> ScreenRig::pop(double t0, double t1) {
    constexpr SkeletonWriter::Bezier EASE_OUT{0.2, 0.6, 0.35, 1};
    std::vector<SkeletonWriter::PairKey> keys;
    // Holds the bone tiny until t0; without this key it would stand at its setup scale until the
    // pop begins. From 0.2 to 0.6 the peak of 1.08 falls at 0.46.
    if (t0 > 0) keys.push_back({0, 0.01, 0.01, SkeletonWriter::Stepped{}});
    keys.push_back({t0, 0.01, 0.01, EASE_OUT});
    keys.push_back({t0 + (t1 - t0) * 0.65, 1.08, 1.08});
    keys.push_back({t1, 1, 1});
    return keys;
}

std::vector<SkeletonWriter::PairKey> ScreenRig::breathe(double period, double amount) {
    constexpr SkeletonWriter::Bezier EASE_IN_OUT{0.45, 0, 0.55, 1};
    // The first and last keys are equal, so the animation can loop without a jump.
    return {{0, 1, 1, EASE_IN_OUT}, {period / 2, amount, amount, EASE_IN_OUT}, {period, 1, 1}};
}

void ScreenRig::fadeOut(SkeletonWriter::Animation& animation, double t0, double t1,
                        const std::vector<std::string>& except) const {
    for (const auto& [slot, color] : _slotColors) {
        if (std::find(except.begin(), except.end(), slot) != except.end()) continue;
        std::vector<SkeletonWriter::ColorKey> keys;
        // Holds the setup colour until the fade starts. It is left out when t0 is 0, since the
        // next key already stands at that time.
        if (t0 > 0) keys.push_back({0, color});
        keys.push_back({t0, color});
        keys.push_back({t1, color.withAlpha(0)});
        animation.color(slot, keys);
    }
}

SkeletonArt ScreenRig::finish() {
    nlohmann::ordered_json file = _skeleton.json();
    for (const std::string& slot : _entry.slots)
        if (!_skeleton.hasSlot(slot)) throw std::logic_error(_entry.path + " lacks the slot " + slot);
    for (const std::string& animation : _entry.animations)
        if (!file.contains("animations") || !file["animations"].contains(animation))
            throw std::logic_error(_entry.path + " lacks the animation " + animation);
    for (const std::string& tag : _entry.texts) {
        bool found = false;
        // Tests for a name that starts with the tag, whatever alignment follows. The closing dash
        // keeps a slot for "best2" from passing as one for "best".
        for (const auto& slot : file["slots"])
            found = found || slot["name"].get<std::string>().rfind("_text-" + tag + "-", 0) == 0;
        if (!found) throw std::logic_error(_entry.path + " lacks a text slot for " + tag);
    }
    for (const auto& [slot, keys] : _entry.attachments)
        for (const std::string& key : keys)
            if (!_skeleton.hasAttachment(slot, key))
                throw std::logic_error(_entry.path + " lacks the attachment " + slot + "/" + key);
    // Reached after every check has passed, so a failed check leaves the images in the rig.
    return {_skeleton.text(), std::move(_images)};
}

}  // namespace bundlegen
