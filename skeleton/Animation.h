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

        int boneIndex = -1;
        std::vector<double> frames;

    protected:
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
};

}  // namespace spine
