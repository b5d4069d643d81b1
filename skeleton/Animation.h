#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace spine {

class RegionAttachment;
class Skeleton;
class SkeletonData;
class Skin;

// A named set of keyframe timelines. Applying it at a time moves bones and slots of a
// skeleton towards the keyed values, blended by a weight (alpha).
class Animation {
public:
    // Base of every timeline: the curve of each segment between two keyframes.
    // curves holds six numbers per keyframe index k at 6k..6k+5: the forward differences
    // dfx, dfy, ddfx, ddfy, dddfx, dddfy of a Bezier segment, or STEPPED at 6k, or zeros
    // for a linear segment. Keyframe k's curve governs the segment from k to k + 1.
    class CurveTimeline {
    public:
        static constexpr double STEPPED = -1;
        static constexpr int BEZIER_SEGMENTS = 10;

        explicit CurveTimeline(int keyframeCount) : curves(6 * static_cast<size_t>(keyframeCount), 0.0) {}
        virtual ~CurveTimeline() = default;

        // Time of the last keyframe (0 without keyframes).
        virtual double getDuration() const = 0;
        virtual int getKeyframeCount() const = 0;
        virtual void apply(Skeleton& skeleton, double time, double alpha) const = 0;

        // Where a time falls among the keyframes, found once for every timeline that shares
        // them: before the first, at or after the last, or in the segment that ends at
        // keyframe `next` with the curve's percent.
        struct Segment {
            enum class Where { BEFORE, LAST, BETWEEN } where = Where::BEFORE;
            int next = 0;
            double percent = 0;
        };
        // The keyframe times; empty for a timeline that applies no segment percents.
        virtual std::vector<double> keyTimes() const { return {}; }
        virtual Segment segmentAt(double time) const { return {}; }
        // Applies the timeline where the segment says, exactly as apply would at its time
        // without the value cache.
        virtual void applySegment(Skeleton& skeleton, const Segment& segment, double alpha) const {}

        void setStepped(int keyframeIndex);
        void setCurve(int keyframeIndex, double cx1, double cy1, double cx2, double cy2);
        double getCurvePercent(int keyframeIndex, double percent) const;

        // Position in frames (keyframe index times stride) of the first keyframe after
        // keyframe 0 whose time is greater than time; for a time at or after the first
        // keyframe and before the last one.
        static int binarySearch(const std::vector<double>& frames, double time, int stride);

        std::vector<double> curves;
        // Time bucket -> value(s) the timeline produced there; filled only when the skeleton
        // asks for it, never cleared.
        mutable std::unordered_map<long long, std::array<double, 4>> cache;

    protected:
        // The points of a Bezier segment that getCurvePercent visits, BEZIER_SEGMENTS - 1 of them.
        static constexpr int SAMPLES = BEZIER_SEGMENTS - 1;
        static constexpr int SAMPLE_STRIDE = 4 * SAMPLES;

        // Percent of the way from keyframe frameIndex - stride to frameIndex, shaped by the curve.
        template <int STRIDE>
        double _segmentPercent(const std::vector<double>& frames, int frameIndex, int lastFrameTime, double time) const;
        template <int STRIDE>
        Segment _segment(const std::vector<double>& frames, int lastFrameTime, double time) const;
        template <int STRIDE>
        static std::vector<double> _times(const std::vector<double>& frames);
        // The cache bucket of time, or nothing when the skeleton's value cache is off.
        static std::optional<long long> _bucket(const Skeleton& skeleton, double time);

    private:
        // Per keyframe with a Bezier curve, SAMPLE_STRIDE numbers made by setCurve: for each
        // sample x, y and the point before it; empty while no keyframe has a Bezier curve.
        std::vector<double> _samples;
    };

    class RotateTimeline : public CurveTimeline {
    public:
        static constexpr int LAST_FRAME_TIME = -2;
        static constexpr int FRAME_VALUE = 1;

        explicit RotateTimeline(int keyframeCount) : CurveTimeline(keyframeCount), frames(2 * keyframeCount, 0.0) {}
        double getDuration() const override;
        int getKeyframeCount() const override { return static_cast<int>(frames.size() / 2); }
        void setKeyframe(int keyframeIndex, double time, double angle);
        void apply(Skeleton& skeleton, double time, double alpha) const override;
        std::vector<double> keyTimes() const override;
        Segment segmentAt(double time) const override;
        void applySegment(Skeleton& skeleton, const Segment& segment, double alpha) const override;

        int boneIndex = -1;
        std::vector<double> frames;
    };

    class TranslateTimeline : public CurveTimeline {
    public:
        static constexpr int LAST_FRAME_TIME = -3;
        static constexpr int FRAME_X = 1;
        static constexpr int FRAME_Y = 2;

        explicit TranslateTimeline(int keyframeCount) : CurveTimeline(keyframeCount), frames(3 * keyframeCount, 0.0) {}
        double getDuration() const override;
        int getKeyframeCount() const override { return static_cast<int>(frames.size() / 3); }
        void setKeyframe(int keyframeIndex, double time, double x, double y);
        void apply(Skeleton& skeleton, double time, double alpha) const override;
        std::vector<double> keyTimes() const override;
        Segment segmentAt(double time) const override;
        void applySegment(Skeleton& skeleton, const Segment& segment, double alpha) const override;

        int boneIndex = -1;
        std::vector<double> frames;

    protected:
        // The keyed pair moved into (x, y) from base, blended by alpha.
        void _applyPairAt(const Segment& segment, double alpha, double& x, double& y, double baseX, double baseY) const;
        // Moves (x, y) towards base plus the keyed pair at time, blended by alpha; base is
        // where a keyed 0 puts them.
        void _applyPair(const Skeleton& skeleton, double time, double alpha, double& x, double& y, double baseX,
                        double baseY) const;
    };

    // Keyed scales are relative: 1 means the setup scale.
    class ScaleTimeline : public TranslateTimeline {
    public:
        using TranslateTimeline::TranslateTimeline;
        void apply(Skeleton& skeleton, double time, double alpha) const override;
        void applySegment(Skeleton& skeleton, const Segment& segment, double alpha) const override;
    };

    // Colours are written as keyed, whatever the weight.
    class ColorTimeline : public CurveTimeline {
    public:
        static constexpr int LAST_FRAME_TIME = -5;
        static constexpr int FRAME_R = 1;
        static constexpr int FRAME_G = 2;
        static constexpr int FRAME_B = 3;
        static constexpr int FRAME_A = 4;

        explicit ColorTimeline(int keyframeCount) : CurveTimeline(keyframeCount), frames(5 * keyframeCount, 0.0) {}
        double getDuration() const override;
        int getKeyframeCount() const override { return static_cast<int>(frames.size() / 5); }
        void setKeyframe(int keyframeIndex, double time, double r, double g, double b, double a);
        void apply(Skeleton& skeleton, double time, double alpha) const override;
        std::vector<double> keyTimes() const override;
        Segment segmentAt(double time) const override;
        void applySegment(Skeleton& skeleton, const Segment& segment, double alpha) const override;

        int slotIndex = -1;
        std::vector<double> frames;
    };

    // Switches a slot's attachment by key; no attachment where the key is absent.
    class AttachmentTimeline : public CurveTimeline {
    public:
        explicit AttachmentTimeline(int keyframeCount)
            : CurveTimeline(keyframeCount), frames(keyframeCount, 0.0), attachmentNames(keyframeCount) {}
        double getDuration() const override;
        int getKeyframeCount() const override { return static_cast<int>(frames.size()); }
        void setKeyframe(int keyframeIndex, double time, std::optional<std::string> attachmentName);
        // Looks the slot and every keyframe's attachment in every skin up once, so applying it
        // to a skeleton of that data compares no names. Called by the reader after the skins.
        void resolve(const SkeletonData& data);
        void apply(Skeleton& skeleton, double time, double alpha) const override;

        std::string slotName;
        std::vector<double> frames;
        std::vector<std::optional<std::string>> attachmentNames;

    private:
        // One keyframe's attachment: the default skin's, else the one of the current skin.
        struct Resolved {
            const RegionAttachment* fromDefault = nullptr;
            std::vector<std::pair<const Skin*, const RegionAttachment*>> bySkin;
            const RegionAttachment* attachment(const Skin* skin) const;
        };
        const SkeletonData* _resolvedFor = nullptr;
        int _slotIndex = -1;
        std::vector<Resolved> _resolved;
    };

    Animation(std::string name, std::vector<std::unique_ptr<CurveTimeline>> timelines, double duration);

    // mix with alpha 1.
    void apply(Skeleton& skeleton, double time, bool loop) const;
    // Applies every timeline at time (wrapped into the duration when looping), blended by alpha.
    void mix(Skeleton& skeleton, double time, bool loop, double alpha) const;

    const std::string name;
    const std::vector<std::unique_ptr<CurveTimeline>> timelines;
    const double duration;

    // How many timelines share their segment search with another.
    size_t sharingTimelines() const;

private:
    // Timelines with the same keyframe times and curves (a bone's rotation, translation and
    // scale keyed together, say) share one segment search and one curve percent a frame. Per
    // timeline: the index of its group, or NO_GROUP; set up from the keyframes when made.
    static constexpr int NO_GROUP = -1;
    static constexpr size_t MAX_GROUPS = 16;
    std::vector<int> _group;
    std::vector<const CurveTimeline*> _groupLeads;
};

}  // namespace spine
