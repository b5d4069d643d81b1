#pragma once
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tools/bundlegen/kit/Color.h"

namespace bundlegen {

// Builds a skeleton file in the Spine JSON form that the game's runtime reads: bones,
// slots, skins of region attachments and animations of bone rotate, translate and scale
// timelines and slot colour and attachment timelines. Lengths are art units (pixels at
// scale 1), angles degrees counter-clockwise with y up, times seconds.
// Every name is checked when it is used, so a typo fails here and not in the game.
class SkeletonWriter {
public:
    struct Bone {
        std::string name{};
        std::string parent{};  // empty for the root
        double length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        bool inheritScale = true, inheritRotation = true;
    };

    struct Slot {
        std::string name{};
        std::string bone{};
        std::optional<Color> color{};  // white, opaque when absent
        bool additive = false;
        std::optional<std::string> attachment{};  // the attachment key shown in the setup pose
    };

    // A region attachment: an image centred on (x, y) in its bone's frame.
    struct Region {
        std::string image{};  // image path relative to the skeleton's folder, no extension; empty: the key
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        double width = 0, height = 0;
    };

    struct Linear {};
    struct Stepped {};
    struct Bezier {
        double cx1, cy1, cx2, cy2;
    };
    // How a keyframe moves on to the next one.
    using Curve = std::variant<Linear, Stepped, Bezier>;

    struct AngleKey {
        double time;
        double angle;
        Curve curve = Linear{};
    };
    struct PairKey {
        double time;
        double x, y;
        Curve curve = Linear{};
    };
    struct ColorKey {
        double time;
        Color color;
        Curve curve = Linear{};
    };
    struct AttachmentKey {
        double time;
        std::optional<std::string> name;  // absent: the slot shows nothing
    };

    class Animation {
    public:
        Animation& rotate(const std::string& bone, std::vector<AngleKey> keys);
        Animation& translate(const std::string& bone, std::vector<PairKey> keys);
        // Keyed scale factors; 1 is the setup scale.
        Animation& scale(const std::string& bone, std::vector<PairKey> keys);
        Animation& color(const std::string& slot, std::vector<ColorKey> keys);
        Animation& attachment(const std::string& slot, std::vector<AttachmentKey> keys);

    private:
        friend class SkeletonWriter;
        explicit Animation(const SkeletonWriter* owner) : _owner(owner) {}
        void _checkTimes(const std::string& owner, const std::vector<double>& times) const;
        // The keys as a timeline's JSON array, each made by toJson with its curve added;
        // throws when their times are out of order.
        template <class Key, class ToJson>
        nlohmann::ordered_json _keys(const std::string& owner, const std::vector<Key>& keys, ToJson toJson) const;
        const SkeletonWriter* _owner;
        nlohmann::ordered_json _bones = nlohmann::ordered_json::object();
        nlohmann::ordered_json _slots = nlohmann::ordered_json::object();
    };

    SkeletonWriter() = default;
    // Animations point back at their writer.
    SkeletonWriter(const SkeletonWriter&) = delete;
    SkeletonWriter& operator=(const SkeletonWriter&) = delete;

    void bone(const Bone& bone);
    void slot(const Slot& slot);
    // Adds an attachment under `key` for `slot` to the skin (created on first use; the
    // skin named "default" is the one every skin falls back to).
    void attach(const std::string& skin, const std::string& slot, const std::string& key, const Region& region);
    // The animation of that name, created on first use; the reference stays valid.
    Animation& animation(const std::string& name);

    bool hasBone(const std::string& name) const;
    bool hasSlot(const std::string& name) const;
    // True when any skin has an attachment under that key for the slot.
    bool hasAttachment(const std::string& slot, const std::string& key) const;

    nlohmann::ordered_json json() const;
    // The file's text. Throws when a slot's setup attachment is in no skin.
    std::string text() const;

    static std::string hex(const Color& c);

private:
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::map<std::string, std::map<std::string, std::map<std::string, Region>>> _skins;  // skin, slot, key
    std::deque<std::pair<std::string, Animation>> _animations;
};

}  // namespace bundlegen
