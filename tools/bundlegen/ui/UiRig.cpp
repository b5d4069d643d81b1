/*
 * Turns calls that place bones, pictures and text slots into a skeleton with its images.
 * Placements given with y up are converted to figure space through the parent bone's origin, then
 * handed to the wrapped CharacterRig, while stretched pictures and text regions go straight to its
 * writer. Slots made by these methods are also remembered with their setup colours, which fadeOut
 * later reads, so it belongs after them. finish comes last: it checks the result against the asset
 * entry and merges the separately kept stretched images into the art.
 */
#include "tools/bundlegen/ui/UiRig.h"

#include <algorithm>
#include <stdexcept>

#include "config/Config.h"
#include "config/TextSlot.h"
#include "tools/bundlegen/ui/UiPaint.h"

namespace bundlegen {

const DialogSettings& UiRig::settingsOf(const std::string& path) {
    const DialogSettings* settings = config.game.dialogs.screenOf(path);
    if (!settings) throw std::invalid_argument("no screen uses " + path);
    return *settings;
}

// Divides the outline's pixel width by the pixels one skeleton unit covers. At 2 pixels per unit
// and a scale of 1.5, a unit covers 3 pixels, so the outline is a third of OUTLINE_PIXELS units
// wide.
double UiRig::lineOf(const ArtRequest& request, const std::string& path) {
    return CharacterRig::OUTLINE_PIXELS / (request.pixelsPerUnit * settingsOf(path).scale);
}

std::unique_ptr<Canvas> UiRig::canvas(const ArtRequest& request, const std::string& path, double w, double h) {
    return std::make_unique<Canvas>(w, h, request.pixelsPerUnit * settingsOf(path).scale);
}

UiRig::UiRig(const ArtRequest& request)
    : UiRig(request, settingsOf(request.entry.path).scale,
            {settingsOf(request.entry.path).offsets, settingsOf(request.entry.path).text_size}) {}

// The entry is held by reference and read again in finish, so it must outlive the rig.
UiRig::UiRig(const ArtRequest& request, double scale, Texts texts)
    : _entry(request.entry),
      _texts(std::move(texts)),
      _rig(request, scale),
      _folder(request.folder()),
      _stem(request.stem()) {
    _rig.bone("root", "", {0, 0});
}

// Spaces become underscores in the image name alone; slots and attachments keep theirs. Stem
// "menu" and key "play icon" give "menu/play_icon".
std::string UiRig::_imageName(const std::string& key) const {
    std::string image = _stem + "/" + key;
    std::replace(image.begin(), image.end(), ' ', '_');
    return image;
}

// Slots must be made through here for fadeOut to know them. A slot without a colour is recorded as
// opaque white.
void UiRig::_slot(const std::string& name, const std::string& bone, const std::optional<std::string>& setup,
                  std::optional<Color> color, bool additive) {
    _rig.slot(name, bone, setup, color, additive);
    _slotColors.emplace_back(name, color.value_or(Color{1, 1, 1, 1}));
}

void UiRig::group(const std::string& name, const std::string& parent, Point at) { _rig.bone(name, parent, at); }

// Subtracting y turns the upward offset into figure space: from a parent at (10, 50), an offset of
// (5, 20) lands at (15, 30).
void UiRig::bone(const std::string& name, const std::string& parent, double x, double y) {
    const Point from = _rig.origin(parent);
    _rig.bone(name, parent, {from.x + x, from.y - y});
}

void UiRig::piece(const std::string& name, const std::string& parent, Box box, const Draw& draw,
                  std::optional<Color> color, bool additive) {
    _rig.bone(name, parent, box.centre());
    _slot(name, name, name, color, additive);
    _rig.attach("default", name, name, _imageName(name), box, draw);
}

void UiRig::image(const std::string& slot, const std::string& bone, Point at, double w, double h, const Picture& draw,
                  bool hidden) {
    _image(slot, bone, at, w, h, draw, hidden ? std::optional<Color>(Color{1, 1, 1, 0}) : std::nullopt);
}

void UiRig::_image(const std::string& slot, const std::string& bone, Point at, double w, double h, const Picture& draw,
                   std::optional<Color> color) {
    const Point from = _rig.origin(bone);
    const Point centre{from.x + at.x, from.y - at.y};
    // Room for the outline on each side: with a line of 2, the margin is 3 and a picture 40 wide
    // gets a box of 46.
    const double margin = line() * 1.5;
    _slot(slot, bone, slot, color);
    _rig.attach("default", slot, slot, _imageName(slot), Box::around(centre, w + 2 * margin, h + 2 * margin),
                [centre, draw](Painter& p) {
                    // Moves the origin to the picture's centre, since the box lies in figure space
                    // but the picture is painted in its own frame.
                    p.translate(centre.x, centre.y);
                    draw(p);
                });
}

void UiRig::alternative(const std::string& slot, const std::string& key, Box box, const Draw& draw) {
    _rig.attach("default", slot, key, _imageName(slot + "_" + key), box, draw);
}

void UiRig::stretched(const std::string& name, const std::string& parent, Box box, int pixels, const Draw& draw,
                      std::optional<Color> color) {
    _rig.bone(name, parent, box.centre());
    _slot(name, name, name, color);
    // The attachment takes its size from the box, not from the image, which is what stretches the
    // few pixels. It needs no offset because the bone already sits at the box's centre.
    _rig.writer().attach("default", name, name,
                         {.image = _imageName(name), .width = box.width(), .height = box.height()});
    auto canvas = std::make_unique<Canvas>(1, 1, pixels);
    Painter p(canvas->cr());
    draw(p);
    _extra[_folder + _imageName(name) + ".png"] = std::move(canvas);
}

void UiRig::highlight(const std::string& slot, const std::string& bone, Point at, double w, double h,
                      std::optional<double> radius) {
    // Calls _image directly because image offers only the default colour or full transparency.
    _image(
        slot, bone, at, w, h,
        [w, h, radius](Painter& p) {
            UiPaint::glow(p, Box::around({0, 0}, w, h), radius);
        },
        Color{1, 1, 1, 1 / 255.0});
}

void UiRig::roundButton(const std::string& bone, const std::string& slot, const std::string& glow,
                        const std::string& icon, double size, const Color& fill, UiPaint::Glyph glyph,
                        double iconShare) {
    const double outline = line();
    image(slot, bone, {0, 0}, size, size, [=](Painter& p) {
        UiPaint::button(p, Box::around({0, 0}, size, size), fill, outline);
    });
    // The glow is made between the button and the icon, so the icon is drawn over it.
    highlight(glow, bone, {0, 0}, size, size);
    const double s = size * iconShare;
    // The icon sits 4 units above the centre, towards the face, as the button's lip takes up the
    // bottom of its box.
    image(icon, bone, {0, 4}, s, s, [=](Painter& p) {
        UiPaint::glyph(p, glyph, {0, 0}, s, UiPaint::WHITE, UiPaint::ink(fill));
    });
}

void UiRig::text(const std::string& tag, const std::string& align, const std::string& bone, const TextPlace& place) {
    const Point from = _rig.origin(bone);
    _text("_text-" + tag + "-" + align, bone, {from.x + place.at.x, from.y - place.at.y}, place.width, place.height,
          place.color);
}

void UiRig::text(const std::string& slot, const std::string& bone, Box box, std::optional<Color> color) {
    const std::optional<TextSlot> t = TextSlot::parse(slot);
    if (!t) throw std::invalid_argument("no text slot: " + slot);
    const Point c = box.centre();
    // The anchor goes to the edge or centre of the box that the slot name's alignment picks, so
    // the text grows inwards from there.
    const double x = t->across() == TextSlot::Across::LEFT    ? box.x0
                     : t->across() == TextSlot::Across::RIGHT ? box.x1
                                                              : c.x;
    const double y = t->down() == TextSlot::Down::TOP ? box.y0 : t->down() == TextSlot::Down::BOTTOM ? box.y1 : c.y;
    _text(slot, bone, {x, y}, box.width(), box.height(), color);
}

void UiRig::_text(const std::string& slot, const std::string& bone, Point anchor, double w, double h,
                  std::optional<Color> color) {
    const std::optional<TextSlot> t = TextSlot::parse(slot);
    if (!t) throw std::invalid_argument("no text slot: " + slot);
    // A size configured for the tag overrides the height passed in; the width stays as given.
    if (auto it = _texts.sizes.find(t->tag); it != _texts.sizes.end()) h = TextSlot::regionHeight(it->second);
    engine::Vec2 offset{0, 0};
    if (auto it = _texts.offsets.find(t->tag); it != _texts.offsets.end()) offset = it->second;
    // The game moves the text by the tag's offset from where the region puts it: the region
    // lies that far the other way.
    const engine::Vec2 a = t->anchor(w, h);
    // With the anchor wanted at x 100, a.x of -50 and an offset of 10, the centre is 140; the
    // game's text then lands at 140 - 50 + 10 = 100.
    const Point centre{anchor.x - a.x - offset.x, anchor.y - a.y - offset.y};
    const Point from = _rig.origin(bone);
    _slot(slot, bone, "text", color);
    // No picture: the game draws the slot's text in the region.
    _rig.writer().attach("default", slot, "text",
                         {.x = CharacterRig::tidy(centre.x - from.x),
                          .y = CharacterRig::tidy(from.y - centre.y),
                          .width = CharacterRig::tidy(w),
                          .height = CharacterRig::tidy(h)});
}

std::vector<SkeletonWriter::PairKey> UiRig::pop(double t0, double t1) {
    constexpr SkeletonWriter::Bezier EASE_OUT{0.2, 0.6, 0.35, 1};
    std::vector<SkeletonWriter::PairKey> keys;
    // Holds the bone tiny until the pop begins. At t0 = 0 the next key already covers time 0.
    if (t0 > 0) keys.push_back({0, 0.01, 0.01, SkeletonWriter::Stepped{}});
    keys.push_back({t0, 0.01, 0.01, EASE_OUT});
    // The overshoot peaks at 65% of the span: from 0.2 to 0.6 that is 0.46.
    keys.push_back({t0 + (t1 - t0) * 0.65, 1.08, 1.08});
    keys.push_back({t1, 1, 1});
    return keys;
}

std::vector<SkeletonWriter::PairKey> UiRig::breathe(double period, double amount) {
    constexpr SkeletonWriter::Bezier EASE_IN_OUT{0.45, 0, 0.55, 1};
    // The first and last keys are equal, so the animation can repeat without a jump.
    return {{0, 1, 1, EASE_IN_OUT}, {period / 2, amount, amount, EASE_IN_OUT}, {period, 1, 1}};
}

void UiRig::fadeOut(SkeletonWriter::Animation& animation, double t0, double t1,
                    const std::vector<std::string>& except) const {
    for (const auto& [slot, color] : _slotColors) {
        if (std::find(except.begin(), except.end(), slot) != except.end()) continue;
        std::vector<SkeletonWriter::ColorKey> keys;
        // Pins the setup colour from the start when the fade begins later.
        if (t0 > 0) keys.push_back({0, color});
        keys.push_back({t0, color});
        keys.push_back({t1, color.withAlpha(0)});
        animation.color(slot, keys);
    }
}

SkeletonArt UiRig::finish() {
    const SkeletonWriter& w = _rig.writer();
    const nlohmann::ordered_json json = w.json();
    std::string missing;
    for (const std::string& slot : _entry.slots)
        if (!w.hasSlot(slot)) missing += " slot " + slot;
    // The contains test must come first, because operator[] on a const json is undefined for an
    // absent key.
    for (const std::string& a : _entry.animations)
        if (!json.contains("animations") || !json["animations"].contains(a)) missing += " animation " + a;
    for (const std::string& tag : _entry.texts) {
        bool found = false;
        for (const auto& slot : json["slots"])
            found |= slot["name"].get<std::string>().rfind(TextSlot::PREFIX + tag + "-", 0) == 0;
        if (!found) missing += " text " + tag;
    }
    for (const auto& [slot, keys] : _entry.attachments)
        for (const std::string& key : keys)
            if (!w.hasAttachment(slot, key)) missing += " attachment " + slot + "/" + key;
    // Everything lacking is gathered first, so one exception names it all.
    if (!missing.empty()) throw std::logic_error(_entry.path + " lacks" + missing);
    SkeletonArt art = _rig.finish();
    // Moves the canvases out, so finish is meant to be called once.
    for (auto& [path, canvas] : _extra) art.images[path] = std::move(canvas);
    return art;
}

}  // namespace bundlegen
