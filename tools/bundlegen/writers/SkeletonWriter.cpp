/*
 * Collects bones, slots, skins and animation timelines, checks the names they refer to, and turns
 * the whole into one ordered JSON document. Bones come first, then the slots on them, then
 * attachments, then the timelines, because each step throws when what it refers to is not there
 * yet. Timelines become JSON as soon as they are given, while bones, slots and regions stay
 * structs until json() walks them. A slot's setup attachment is checked only in text(), so it may
 * be named before it is attached, and json() alone does not check it.
 */
#include "tools/bundlegen/writers/SkeletonWriter.h"

#include <cstdio>
#include <stdexcept>

namespace bundlegen {

using Json = nlohmann::ordered_json;

namespace {

// A Linear curve matches neither test and writes nothing, so a key without "curve" is a linear
// one.
void putCurve(Json& key, const SkeletonWriter::Curve& curve) {
    if (std::holds_alternative<SkeletonWriter::Stepped>(curve)) {
        key["curve"] = "stepped";
    } else if (const auto* b = std::get_if<SkeletonWriter::Bezier>(&curve)) {
        key["curve"] = Json::array({b->cx1, b->cy1, b->cx2, b->cy2});
    }
}

Json pairJson(const SkeletonWriter::PairKey& k) { return Json{{"time", k.time}, {"x", k.x}, {"y", k.y}}; }

// Values equal to the reader's defaults are left out, as the editor does.
void putIf(Json& out, const char* key, double value, double fallback) {
    // The exact comparison is enough: an untouched field still holds the very default, and a value
    // merely close to it is written.
    if (value != fallback) out[key] = value;
}

}  // namespace

std::string SkeletonWriter::hex(const Color& c) {
    // Two digits for each of red, green, blue and alpha, in that order, and the terminator.
    // Channels 255, 128, 0, 255 give "ff8000ff".
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", c.r8(), c.g8(), c.b8(), c.a8());
    return text;
}

bool SkeletonWriter::hasBone(const std::string& name) const {
    for (const Bone& b : _bones)
        if (b.name == name) return true;
    return false;
}

bool SkeletonWriter::hasSlot(const std::string& name) const {
    for (const Slot& s : _slots)
        if (s.name == name) return true;
    return false;
}

bool SkeletonWriter::hasAttachment(const std::string& slot, const std::string& key) const {
    for (const auto& [skin, slots] : _skins) {
        auto it = slots.find(slot);
        if (it != slots.end() && it->second.count(key)) return true;
    }
    return false;
}

void SkeletonWriter::bone(const Bone& b) {
    if (b.name.empty() || hasBone(b.name)) throw std::invalid_argument("bone without a name or twice: " + b.name);
    // The reader wants every parent before its children.
    if (!b.parent.empty() && !hasBone(b.parent)) throw std::invalid_argument("parent bone not yet added: " + b.parent);
    // With the check above this makes the first bone the only root: a first bone that names a
    // parent fails there, and a later one without a parent fails here.
    if (b.parent.empty() && !_bones.empty()) throw std::invalid_argument("a second root bone: " + b.name);
    _bones.push_back(b);
}

void SkeletonWriter::slot(const Slot& s) {
    if (s.name.empty() || hasSlot(s.name)) throw std::invalid_argument("slot without a name or twice: " + s.name);
    if (!hasBone(s.bone)) throw std::invalid_argument("slot " + s.name + " on a missing bone: " + s.bone);
    _slots.push_back(s);
}

void SkeletonWriter::attach(const std::string& skin, const std::string& slot, const std::string& key, const Region& r) {
    if (!hasSlot(slot)) throw std::invalid_argument("attachment for a missing slot: " + slot);
    if (skin.empty() || key.empty()) throw std::invalid_argument("attachment without a skin or key in " + slot);
    if (r.width <= 0 || r.height <= 0) throw std::invalid_argument("attachment without a size: " + slot + "/" + key);
    // The two lookups create the skin and its slot on first use. emplace leaves an existing entry
    // as it was and reports that in second, so a duplicate key throws without replacing the first
    // region.
    if (!_skins[skin][slot].emplace(key, r).second)
        throw std::invalid_argument("attachment twice: " + skin + "/" + slot + "/" + key);
}

SkeletonWriter::Animation& SkeletonWriter::animation(const std::string& name) {
    if (name.empty()) throw std::invalid_argument("animation without a name");
    for (auto& entry : _animations)
        if (entry.first == name) return entry.second;
    // Adding at the end of a deque does not move its elements, so references handed out earlier
    // survive; a vector would break them when it grows.
    _animations.emplace_back(name, Animation(this));
    return _animations.back().second;
}

// Times must start at 0 or later and rise strictly. Keys at 0, 0.5 and 0.5 throw at the third,
// since two keys may not share a time.
void SkeletonWriter::Animation::_checkTimes(const std::string& owner, const std::vector<double>& times) const {
    if (times.empty()) throw std::invalid_argument("timeline without keyframes: " + owner);
    for (size_t i = 0; i < times.size(); ++i) {
        if (times[i] < 0) throw std::invalid_argument("keyframe before time 0: " + owner);
        if (i > 0 && times[i] <= times[i - 1]) throw std::invalid_argument("keyframes out of order: " + owner);
    }
}

template <class Key, class ToJson>
Json SkeletonWriter::Animation::_keys(const std::string& owner, const std::vector<Key>& keys, ToJson toJson) const {
    std::vector<double> times;
    Json out = Json::array();
    for (const Key& k : keys) {
        times.push_back(k.time);
        Json key = toJson(k);
        // AttachmentKey has no curve member, so this step is compiled out for it.
        if constexpr (requires { k.curve; }) putCurve(key, k.curve);
        out.push_back(key);
    }
    _checkTimes(owner, times);
    return out;
}

SkeletonWriter::Animation& SkeletonWriter::Animation::rotate(const std::string& bone, std::vector<AngleKey> keys) {
    if (!_owner->hasBone(bone)) throw std::invalid_argument("rotate timeline of a missing bone: " + bone);
    // The right side is evaluated first, so a bad key list throws before an entry for the bone is
    // made. A second call for the same bone replaces its timeline.
    _bones[bone]["rotate"] = _keys(bone, keys, [](const AngleKey& k) {
        return Json{{"time", k.time}, {"angle", k.angle}};
    });
    return *this;
}

SkeletonWriter::Animation& SkeletonWriter::Animation::translate(const std::string& bone, std::vector<PairKey> keys) {
    if (!_owner->hasBone(bone)) throw std::invalid_argument("translate timeline of a missing bone: " + bone);
    _bones[bone]["translate"] = _keys(bone, keys, pairJson);
    return *this;
}

SkeletonWriter::Animation& SkeletonWriter::Animation::scale(const std::string& bone, std::vector<PairKey> keys) {
    if (!_owner->hasBone(bone)) throw std::invalid_argument("scale timeline of a missing bone: " + bone);
    // Both factors always written: the reader takes a missing one as 0, not 1.
    _bones[bone]["scale"] = _keys(bone, keys, pairJson);
    return *this;
}

SkeletonWriter::Animation& SkeletonWriter::Animation::color(const std::string& slot, std::vector<ColorKey> keys) {
    if (!_owner->hasSlot(slot)) throw std::invalid_argument("colour timeline of a missing slot: " + slot);
    _slots[slot]["color"] = _keys(slot, keys, [](const ColorKey& k) {
        return Json{{"time", k.time}, {"color", hex(k.color)}};
    });
    return *this;
}

SkeletonWriter::Animation& SkeletonWriter::Animation::attachment(const std::string& slot,
                                                                 std::vector<AttachmentKey> keys) {
    if (!_owner->hasSlot(slot)) throw std::invalid_argument("attachment timeline of a missing slot: " + slot);
    _slots[slot]["attachment"] = _keys(slot, keys, [&](const AttachmentKey& k) {
        // The attachment must already be in some skin, so attach() comes before this call. Which
        // skin has it does not matter.
        if (k.name && !_owner->hasAttachment(slot, *k.name))
            throw std::invalid_argument("attachment keyframe of " + slot + " names no attachment: " + *k.name);
        // An absent name is written as an explicit null, so the key itself stays in the timeline.
        return Json{{"time", k.time}, {"name", k.name ? Json(*k.name) : Json(nullptr)}};
    });
    return *this;
}

Json SkeletonWriter::json() const {
    Json bones = Json::array();
    // Bones are written in the order they were added, which bone() has kept to parents before
    // children.
    for (const Bone& b : _bones) {
        Json out = {{"name", b.name}};
        if (!b.parent.empty()) out["parent"] = b.parent;
        putIf(out, "length", b.length, 0);
        putIf(out, "x", b.x, 0);
        putIf(out, "y", b.y, 0);
        putIf(out, "rotation", b.rotation, 0);
        putIf(out, "scaleX", b.scaleX, 1);
        putIf(out, "scaleY", b.scaleY, 1);
        if (!b.inheritScale) out["inheritScale"] = false;
        if (!b.inheritRotation) out["inheritRotation"] = false;
        bones.push_back(out);
    }
    Json slots = Json::array();
    for (const Slot& s : _slots) {
        Json out = {{"name", s.name}, {"bone", s.bone}};
        if (s.color) out["color"] = hex(*s.color);
        if (s.additive) out["additive"] = true;
        if (s.attachment) out["attachment"] = *s.attachment;
        slots.push_back(out);
    }
    Json skins = Json::object();
    for (const auto& [skin, bySlot] : _skins) {
        Json skinOut = Json::object();
        for (const auto& [slot, byKey] : bySlot) {
            Json slotOut = Json::object();
            for (const auto& [key, r] : byKey) {
                Json out = Json::object();
                // The image path is written only when it differs from the key: key "hat" with
                // image "hat", or with none, needs no "name".
                if (!r.image.empty() && r.image != key) out["name"] = r.image;
                putIf(out, "x", r.x, 0);
                putIf(out, "y", r.y, 0);
                putIf(out, "rotation", r.rotation, 0);
                putIf(out, "scaleX", r.scaleX, 1);
                putIf(out, "scaleY", r.scaleY, 1);
                // The size is written even where the other fields are left out; attach() has made
                // sure that both sides are above 0.
                out["width"] = r.width;
                out["height"] = r.height;
                slotOut[key] = out;
            }
            skinOut[slot] = slotOut;
        }
        skins[skin] = skinOut;
    }
    Json animations = Json::object();
    for (const auto& [name, a] : _animations) {
        Json out = Json::object();
        // An animation without timelines still appears, as an empty object.
        if (!a._bones.empty()) out["bones"] = a._bones;
        if (!a._slots.empty()) out["slots"] = a._slots;
        animations[name] = out;
    }
    // Bones and slots are written even when empty, skins and animations only when there are some.
    Json file = {{"bones", bones}, {"slots", slots}};
    if (!skins.empty()) file["skins"] = skins;
    if (!animations.empty()) file["animations"] = animations;
    return file;
}

std::string SkeletonWriter::text() const {
    for (const Slot& s : _slots)
        if (s.attachment && !hasAttachment(s.name, *s.attachment))
            throw std::invalid_argument("slot " + s.name + " shows an attachment no skin has: " + *s.attachment);
    // One tab per level. Keys keep their order of insertion, so the same calls in the same order
    // give the same text.
    return json().dump(1, '\t') + "\n";
}

}  // namespace bundlegen
