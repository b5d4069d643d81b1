/*
 * Turns the text of a skeleton export into a SkeletonData, reading bones, slots, skins and
 * animations in that order because each step looks up names stored by the ones before it. The
 * readers share the one SkeletonData being filled and the scale member, which must be set before a
 * read starts. Small typed accessors sit between them and the JSON tree, so a missing key can take
 * a default while a wrongly typed one mostly ends the load with an exception. Nothing is returned
 * until the whole document has been read.
 */
#include "skeleton/SkeletonJson.h"

#include <algorithm>
#include <cstdio>

#include "skeleton/SkeletonError.h"
#include "skeleton/utils.h"

namespace spine {

namespace {

using engine::Json;

// Spine files nest about eight deep; far deeper is a damaged or hostile file.
constexpr int MAX_DEPTH = 64;

// Typed access to the decoded file. A key holding the wrong kind of value is broken data.
const Json* member(const Json& object, const char* key) {
    // Gives a pointer into the decoded document, not a copy, so it is good only as long as that
    // document lives. A key present with a JSON null still gives a pointer; only an absent key
    // gives nullptr.
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Being noreturn, it lets the checks below fall straight through to the typed access without a
// return of their own.
[[noreturn]] void invalid(const std::string& key) { throw SkeletonError("Invalid value for " + key); }

// Hands back the reference it was given, so a check can sit inside a loop header or an argument
// list.
const Json& requireObject(const Json& value, const std::string& what) {
    if (!value.is_object()) invalid(what);
    return value;
}

// The fallback covers an absent key only: "x": null or "x": "5" throws instead of becoming the
// fallback.
double number(const Json& object, const char* key, double fallback) {
    const Json* value = member(object, key);
    if (!value) return fallback;
    if (!value->is_number()) invalid(key);
    return value->get<double>();
}

// The presence check comes first, so the 0 passed on as a fallback is never the result.
double requireNumber(const Json& object, const char* key) {
    if (!member(object, key)) throw SkeletonError(std::string("Missing required key: ") + key);
    return number(object, key, 0);
}

std::string requireString(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value) throw SkeletonError(std::string("Missing required key: ") + key);
    if (!value->is_string()) invalid(key);
    return value->get<std::string>();
}

// Doesn't throw on a wrong type: an absent key or a non-boolean value just fails to match. Callers
// choose the wanted value so that such input lands on their default.
bool isExactly(const Json& object, const char* key, bool wanted) {
    const Json* value = member(object, key);
    return value && value->is_boolean() && value->get<bool>() == wanted;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// RRGGBBAA, each pair 0..255.
std::array<double, 4> color(const Json& value) {
    // Worked example: "ff8000ff" gives 255, 128, 0, 255, as "ff" is 15 * 16 + 15 and "80" is 8 *
    // 16 + 0. The length is checked before the loop, which then indexes up to text[7]; six-digit
    // colours without alpha are refused.
    if (!value.is_string()) invalid("color");
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() != 8) throw SkeletonError("Invalid color: " + text);
    std::array<double, 4> channels{};
    for (size_t i = 0; i < 4; ++i) {
        int high = hexDigit(text[2 * i]);
        int low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) throw SkeletonError("Invalid color: " + text);
        channels[i] = high * 16 + low;
    }
    return channels;
}

// Checks each keyframe before the caller builds a timeline, so the loops over the result can use
// the keyed accessors without testing for objects again.
const Json& keyframeArray(const Json& value, const std::string& type) {
    if (!value.is_array()) invalid(type);
    for (const Json& keyframe : value) requireObject(keyframe, type);
    return value;
}

// Without a curve the keyframe keeps whatever the timeline starts with. The same goes for a string
// other than "stepped", which is ignored and not treated as an error.
void readCurve(Animation::CurveTimeline& timeline, int keyframeIndex, const Json& keyframe) {
    const Json* curve = member(keyframe, "curve");
    if (!curve) return;
    if (curve->is_string()) {
        if (curve->get_ref<const std::string&>() == "stepped") timeline.setStepped(keyframeIndex);
        return;
    }
    // The size must be tested before the elements are taken by index below.
    if (!curve->is_array() || curve->size() != 4) invalid("curve");
    for (const Json& c : *curve)
        if (!c.is_number()) invalid("curve");
    timeline.setCurve(keyframeIndex, (*curve)[0].get<double>(), (*curve)[1].get<double>(), (*curve)[2].get<double>(),
                      (*curve)[3].get<double>());
}

// Why a text is not JSON, in the parser's words (line, column, what it expected), cut short:
// the token it quotes can be a whole broken string.
std::string jsonFault(const std::string& text) {
    // Stays as the answer when the parse below succeeds, that is, when the text is valid JSON and
    // was turned down for another reason. The second parse costs time only on a load that has
    // already failed.
    std::string reason = "nested too deeply";
    try {
        Json parsed = Json::parse(text);
        (void)parsed;
    } catch (const Json::exception& e) {  // a syntax error, or a number beyond a double
        reason = e.what();
        if (reason.rfind("[json.exception.", 0) == 0) reason.erase(0, reason.find(']') + 2);
    }
    // Counts bytes of the reason before escaping; an escaped byte takes four characters, so the
    // result can be longer than this.
    constexpr size_t MAX_REASON = 200;
    std::string out;
    for (size_t i = 0; i < reason.size() && i < MAX_REASON; ++i) {
        // Unsigned, because a byte from 0x80 up could be negative as a plain char and would then
        // print with extra leading f digits.
        unsigned char c = static_cast<unsigned char>(reason[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Room for the four characters of an escape such as \x0a and the terminating zero.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return reason.size() > MAX_REASON ? out + "..." : out;
}

}  // namespace

// Replaces a null loader here, so the member is never null later on.
SkeletonJson::SkeletonJson(std::shared_ptr<AttachmentLoader> attachmentLoader)
    : _attachmentLoader(attachmentLoader ? std::move(attachmentLoader) : std::make_shared<AttachmentLoader>()) {}

std::shared_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path,
                                                                 const std::string& baseDir) const {
    auto text = utils::readFile(path, baseDir);
    if (!text) throw SkeletonError("Cannot read skeleton file: " + baseDir + path);
    try {
        return readSkeletonData(*text);
    } catch (const SkeletonError& e) {
        // Puts the file's path in front, since the readers know only the text. Example:
        // "dir/a.json: Slot bone not found: arm". Other exception types pass through without the
        // path.
        throw SkeletonError(baseDir + path + ": " + e.what());
    }
}

std::shared_ptr<SkeletonData> SkeletonJson::readSkeletonData(const std::string& text) const {
    bool tooDeep = false;
    // The flag tells the two failures apart: text that is nested too deeply gets a fixed message,
    // anything else is parsed again for its reason.
    auto decoded = engine::parseJson(text, MAX_DEPTH, &tooDeep);
    if (!decoded)
        throw SkeletonError("Invalid JSON: " +
                            (tooDeep ? "nested deeper than " + std::to_string(MAX_DEPTH) : jsonFault(text)));
    // This and the references handed to the readers point into decoded, which stays alive until
    // the function returns.
    const Json& root = requireObject(*decoded, "skeleton");

    auto data = std::make_shared<SkeletonData>(_attachmentLoader);
    // Keep this order: slots look up bones, skins look up slot indexes, and animations look up
    // both.
    _readBones(*data, root);
    _readSlots(*data, root);
    _readSkins(*data, root);
    if (const Json* animations = member(root, "animations")) {
        for (const auto& [name, value] : requireObject(*animations, "animations").items())
            _readAnimation(*data, name, value);
    }
    return data;
}

void SkeletonJson::_readBones(SkeletonData& data, const Json& root) const {
    const Json* bones = member(root, "bones");
    if (!bones) throw SkeletonError("Missing required key: bones");
    if (!bones->is_array()) invalid("bones");
    for (const Json& boneMap : *bones) {
        requireObject(boneMap, "bones");
        std::string name = requireString(boneMap, "name");
        const BoneData* parent = nullptr;
        if (member(boneMap, "parent")) {
            std::string parentName = requireString(boneMap, "parent");
            // Finds only bones added in earlier rounds, so a parent listed after its child, or a
            // bone naming itself, is refused. That is what keeps parents ahead of children in the
            // list.
            parent = data.findBone(parentName);
            if (!parent) throw SkeletonError("Parent bone not found: " + parentName);
        }
        auto bone = std::make_unique<BoneData>(std::move(name), parent);
        // Lengths and positions take the load scale; rotation and the scale factors don't. With
        // scale 0.5, a length of 100 becomes 50 while a scaleX of 2 stays 2.
        bone->length = number(boneMap, "length", 0) * scale;
        bone->x = number(boneMap, "x", 0) * scale;
        bone->y = number(boneMap, "y", 0) * scale;
        bone->rotation = number(boneMap, "rotation", 0);
        bone->scaleX = number(boneMap, "scaleX", 1);
        bone->scaleY = number(boneMap, "scaleY", 1);
        // True unless the file holds a literal false.
        bone->inheritScale = !isExactly(boneMap, "inheritScale", false);
        bone->inheritRotation = !isExactly(boneMap, "inheritRotation", false);
        data.addBone(std::move(bone));
    }
}

void SkeletonJson::_readSlots(SkeletonData& data, const Json& root) const {
    const Json* slots = member(root, "slots");
    // Slots may be absent, unlike bones.
    if (!slots) return;
    if (!slots->is_array()) invalid("slots");
    for (const Json& slotMap : *slots) {
        requireObject(slotMap, "slots");
        std::string name = requireString(slotMap, "name");
        std::string boneName = requireString(slotMap, "bone");
        const BoneData* bone = data.findBone(boneName);
        if (!bone) throw SkeletonError("Slot bone not found: " + boneName);
        // The slot keeps a reference to the bone, not a copy. It holds because data owns each bone
        // through its own pointer, so a growing list doesn't move them.
        auto slot = std::make_unique<SlotData>(std::move(name), *bone);
        if (const Json* value = member(slotMap, "color")) {
            auto c = color(*value);
            slot->setColor(c[0], c[1], c[2], c[3]);
        }
        slot->additive = isExactly(slotMap, "additive", true);
        // A null or other non-string value is passed over, leaving the slot with no setup
        // attachment.
        if (const Json* attachment = member(slotMap, "attachment"); attachment && attachment->is_string())
            slot->attachmentName = attachment->get<std::string>();
        data.addSlot(std::move(slot));
    }
}

void SkeletonJson::_readSkins(SkeletonData& data, const Json& root) const {
    const Json* skins = member(root, "skins");
    if (!skins) return;
    for (const auto& [skinName, slotsMap] : requireObject(*skins, "skins").items()) {
        auto skin = std::make_unique<Skin>(skinName);
        for (const auto& [slotName, attachmentsMap] : requireObject(slotsMap, "skins").items()) {
            int slotIndex = data.findSlotIndex(slotName);
            for (const auto& [key, description] : requireObject(attachmentsMap, "skins").items()) {
                requireObject(description, key);
                // The key is what the skin is searched by; the name is what the loader receives.
                // An entry "head" with "name": "head_blue" is made as head_blue and stored under
                // head.
                std::string name = member(description, "name") ? requireString(description, "name") : key;
                std::string type = member(description, "type") ? requireString(description, "type")
                                                               : AttachmentLoader::ATTACHMENT_REGION;
                auto attachment = data.attachmentLoader->newAttachment(type, name);
                // The loader may decline an entry by returning null. This comes before the
                // required width and height are read, so a declined entry may lack them.
                if (!attachment) continue;
                attachment->x = number(description, "x", 0) * scale;
                attachment->y = number(description, "y", 0) * scale;
                attachment->scaleX = number(description, "scaleX", 1);
                attachment->scaleY = number(description, "scaleY", 1);
                attachment->rotation = number(description, "rotation", 0);
                attachment->width = requireNumber(description, "width") * scale;
                attachment->height = requireNumber(description, "height") * scale;
                skin->addAttachment(slotIndex, key, std::move(attachment));
            }
        }
        // The default skin goes to its own member and not into the list, so code walking skins
        // doesn't meet it.
        if (skin->name == "default")
            data.defaultSkin = std::move(skin);
        else
            data.skins.push_back(std::move(skin));
    }
}

void SkeletonJson::_readAnimation(SkeletonData& data, const std::string& name, const Json& value) const {
    requireObject(value, name);
    std::vector<std::unique_ptr<Animation::CurveTimeline>> timelines;
    if (const Json* bones = member(value, "bones")) _readBoneTimelines(data, requireObject(*bones, "bones"), timelines);
    if (const Json* slots = member(value, "slots")) _readSlotTimelines(data, requireObject(*slots, "slots"), timelines);
    double duration = 0;
    // The animation lasts as long as its longest timeline: 0.8 and 1.2 give 1.2, and no timelines
    // give 0. Must run before the list is moved into the animation below.
    for (const auto& timeline : timelines) duration = std::max(duration, timeline->getDuration());
    data.animations.push_back(std::make_unique<Animation>(name, std::move(timelines), duration));
}

void SkeletonJson::_readBoneTimelines(SkeletonData& data, const Json& bones,
                                      std::vector<std::unique_ptr<Animation::CurveTimeline>>& timelines) const {
    for (const auto& [boneName, timelineMap] : bones.items()) {
        int boneIndex = data.findBoneIndex(boneName);
        if (boneIndex < 0) throw SkeletonError("Bone not found: " + boneName);
        for (const auto& [type, values] : requireObject(timelineMap, boneName).items()) {
            if (type == "rotate") {
                const Json& keyframes = keyframeArray(values, type);
                // Sized up front from the keyframe count; k then fills the positions from 0 in
                // file order.
                auto timeline = std::make_unique<Animation::RotateTimeline>(static_cast<int>(keyframes.size()));
                timeline->boneIndex = boneIndex;
                int k = 0;
                for (const Json& keyframe : keyframes) {
                    timeline->setKeyframe(k, requireNumber(keyframe, "time"), number(keyframe, "angle", 0));
                    readCurve(*timeline, k, keyframe);
                    ++k;
                }
                timelines.push_back(std::move(timeline));
            } else if (type == "translate" || type == "scale") {
                const Json& keyframes = keyframeArray(values, type);
                std::unique_ptr<Animation::TranslateTimeline> timeline;
                // Translations are lengths and take the load scale; scale keyframes are ratios and
                // keep a factor of 1. With scale 0.5, a translate x of 40 is stored as 20, a scale
                // x of 1.2 as 1.2.
                double factor = 1;
                int count = static_cast<int>(keyframes.size());
                if (type == "scale") {
                    timeline = std::make_unique<Animation::ScaleTimeline>(count);
                } else {
                    timeline = std::make_unique<Animation::TranslateTimeline>(count);
                    factor = scale;
                }
                timeline->boneIndex = boneIndex;
                int k = 0;
                for (const Json& keyframe : keyframes) {
                    timeline->setKeyframe(k, requireNumber(keyframe, "time"), number(keyframe, "x", 0) * factor,
                                          number(keyframe, "y", 0) * factor);
                    readCurve(*timeline, k, keyframe);
                    ++k;
                }
                timelines.push_back(std::move(timeline));
            } else {
                // An unknown timeline type ends the load instead of being skipped.
                throw SkeletonError("Invalid timeline type for a bone: " + type + " (" + boneName + ")");
            }
        }
    }
}

void SkeletonJson::_readSlotTimelines(SkeletonData& data, const Json& slots,
                                      std::vector<std::unique_ptr<Animation::CurveTimeline>>& timelines) const {
    for (const auto& [slotName, timelineMap] : slots.items()) {
        int slotIndex = data.findSlotIndex(slotName);
        for (const auto& [type, values] : requireObject(timelineMap, slotName).items()) {
            if (type == "color") {
                const Json& keyframes = keyframeArray(values, type);
                auto timeline = std::make_unique<Animation::ColorTimeline>(static_cast<int>(keyframes.size()));
                timeline->slotIndex = slotIndex;
                int k = 0;
                for (const Json& keyframe : keyframes) {
                    const Json* value = member(keyframe, "color");
                    // Colour has no default, unlike the angle or x and y of bone keyframes.
                    if (!value) throw SkeletonError("Missing required key: color");
                    auto c = color(*value);
                    timeline->setKeyframe(k, requireNumber(keyframe, "time"), c[0], c[1], c[2], c[3]);
                    readCurve(*timeline, k, keyframe);
                    ++k;
                }
                timelines.push_back(std::move(timeline));
            } else if (type == "attachment") {
                const Json& keyframes = keyframeArray(values, type);
                auto timeline = std::make_unique<Animation::AttachmentTimeline>(static_cast<int>(keyframes.size()));
                timeline->slotName = slotName;
                int k = 0;
                for (const Json& keyframe : keyframes) {
                    const Json* key = member(keyframe, "name");
                    std::optional<std::string> attachmentName;
                    // A null or absent name leaves the optional empty, so the keyframe is still
                    // stored, with no attachment name. These keyframes have no curve read for
                    // them.
                    if (key && key->is_string()) attachmentName = key->get<std::string>();
                    timeline->setKeyframe(k, requireNumber(keyframe, "time"), std::move(attachmentName));
                    ++k;
                }
                // Called after the last keyframe is set, and with slots and skins already in data
                // because animations are read last.
                timeline->resolve(data);
                timelines.push_back(std::move(timeline));
            } else {
                throw SkeletonError("Invalid frame type for a slot: " + type + " (" + slotName + ")");
            }
        }
    }
}

}  // namespace spine
