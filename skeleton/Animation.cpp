/*
 * Moves a skeleton's bones and slots to values interpolated between keyframes, which each timeline
 * keeps in a flat array of numbers. mix wraps the time and passes it on; a timeline finds the
 * segment around it, shapes the percent by the segment's curve and blends the result in. Timelines
 * with equal times and curves share that search, unless the skeleton's value cache is on, when
 * each one answers from its own time buckets. Keyframes must be in ascending time order and
 * complete, curves included, before the Animation is built, since its constructor compares them
 * once.
 */
#include "skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "skeleton/Skeleton.h"

namespace spine {

namespace {

// Into -180..180 by whole turns, as if 360 were added or taken while the angle lies outside:
// an odd half-turn keeps its sign. One step at any magnitude.
double wrapAngle(double degrees) {
    // Nearly every angle is already in range, and fmod is slow.
    if (degrees >= -180 && degrees <= 180) return degrees;
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 550 becomes 190, then -170.
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

// Indexes are one-based, so bone 1 is bones[0]. The unset index -1, or one beyond the skeleton's
// bones, gives null, and the callers then change nothing.
Bone* boneAt(Skeleton& skeleton, int boneIndex) {
    if (boneIndex < 1 || boneIndex > static_cast<int>(skeleton.bones.size())) return nullptr;
    return &skeleton.bones[boneIndex - 1];
}

}  // namespace

// --- curves ----------------------------------------------------------------------------

void Animation::CurveTimeline::setStepped(int keyframeIndex) {
    size_t i = 6 * static_cast<size_t>(keyframeIndex);
    if (i + 5 < curves.size()) curves[i] = STEPPED;
}

void Animation::CurveTimeline::setCurve(int keyframeIndex, double cx1, double cy1, double cx2, double cy2) {
    size_t i = 6 * static_cast<size_t>(keyframeIndex);
    if (i + 5 >= curves.size()) return;
    // The curve runs from (0, 0) to (1, 1) in ten equal steps of its parameter t. Its x is 3*cx1*t
    // + 3*tmp1x*t^2 + tmp2x*t^3, and the stored numbers are the first, second and third
    // differences at t = 0. With cx1 0.25 and cx2 0.75 the first x step is 0.075 + 0.0075 - 0.0005
    // = 0.082.
    const double s = 1.0 / BEZIER_SEGMENTS;
    const double s2 = s * s;
    const double s3 = s2 * s;
    double tmp1x = -2 * cx1 + cx2;
    double tmp1y = -2 * cy1 + cy2;
    double tmp2x = 3 * (cx1 - cx2) + 1;
    double tmp2y = 3 * (cy1 - cy2) + 1;
    curves[i] = 3 * s * cx1 + 3 * s2 * tmp1x + s3 * tmp2x;
    curves[i + 1] = 3 * s * cy1 + 3 * s2 * tmp1y + s3 * tmp2y;
    curves[i + 2] = 6 * s2 * tmp1x + 6 * s3 * tmp2x;
    curves[i + 3] = 6 * s2 * tmp1y + 6 * s3 * tmp2y;
    curves[i + 4] = 6 * s3 * tmp2x;
    curves[i + 5] = 6 * s3 * tmp2y;

    // The forward differencing walks the same points on every call; walk it once here, with
    // the very same steps, so a call only searches.
    if (_samples.empty()) _samples.resize(curves.size() / 6 * SAMPLE_STRIDE);
    // Each keyframe has a block of 36 numbers, nine samples of four, so keyframe 2 starts at 72.
    double* out = &_samples[static_cast<size_t>(keyframeIndex) * SAMPLE_STRIDE];
    double dfx = curves[i], dfy = curves[i + 1], ddfx = curves[i + 2], ddfy = curves[i + 3];
    double x = dfx, y = dfy;
    for (int n = 0; n < SAMPLES; ++n, out += 4) {
        if (n > 0) {
            // The order matters: the first difference takes in the second before the second is
            // advanced by the constant third.
            dfx += ddfx;
            dfy += ddfy;
            ddfx += curves[i + 4];
            ddfy += curves[i + 5];
            x += dfx;
            y += dfy;
        }
        out[0] = x;
        out[1] = y;
        // x already includes dfx, so this is the preceding point; for the first sample it is (0,
        // 0), the curve's start.
        out[2] = x - dfx;
        out[3] = y - dfy;
    }
}

double Animation::CurveTimeline::getCurvePercent(int keyframeIndex, double percent) const {
    size_t i = 6 * static_cast<size_t>(keyframeIndex);
    if (i + 5 >= curves.size()) return percent;
    // The first x difference doubles as the segment's kind: 0 is linear and returns percent
    // unchanged, while STEPPED returns 0 and so holds the earlier keyframe. Both leave before
    // _samples is read, which may still be empty.
    double dfx = curves[i];
    if (dfx == 0) return percent;
    if (dfx == STEPPED) return 0;
    // Each sample: the point x, y and the one before it, as the walk met them.
    const double* sample = &_samples[static_cast<size_t>(keyframeIndex) * SAMPLE_STRIDE];
    for (int n = 0; n < SAMPLES; ++n, sample += 4) {
        // Takes the first sample at or beyond percent and interpolates on the straight line from
        // the point before it. With a first point at x 0.082, a percent of 0.041 gives half that
        // point's y.
        if (sample[0] >= percent) {
            double prevX = sample[2];
            double prevY = sample[3];
            return prevY + (sample[1] - prevY) * (percent - prevX) / (sample[0] - prevX);
        }
    }
    // The loop has moved sample past the ninth point, so -4 and -3 reach back to it. The last
    // stretch ends at (1, 1), which is not stored.
    double x = sample[-4];
    double y = sample[-3];
    return y + (1 - y) * (percent - x) / (1 - x);
}

namespace {

// The keyframe search, inlined where the stride is known so no index is divided.
[[gnu::always_inline]] inline int keyframeAfter(const std::vector<double>& frames, double time, int stride) {
    int count = static_cast<int>(frames.size()) / stride;
    int low = 0;
    int high = count - 2;
    if (high <= 0) return stride;
    int probe = high / 2;
    // The wanted keyframe lies within low + 1 to high + 1, and each pass narrows that range. With
    // times 0, 1, 2, 3, stride 2 and time 1.5, probe 1 sees 2 and lowers high to 1, probe 0 sees 1
    // and raises low to 1, and the result is 4, the position of keyframe 2.
    while (true) {
        if (frames[static_cast<size_t>(probe + 1) * stride] <= time)
            low = probe + 1;
        else
            high = probe;
        if (low == high) return (low + 1) * stride;
        probe = (low + high) / 2;
    }
}

}  // namespace

int Animation::CurveTimeline::binarySearch(const std::vector<double>& frames, double time, int stride) {
    return keyframeAfter(frames, time, stride);
}

template <int STRIDE>
double Animation::CurveTimeline::_segmentPercent(const std::vector<double>& frames, int frameIndex, int lastFrameTime,
                                                 double time) const {
    double frameTime = frames[frameIndex];
    // lastFrameTime is minus the stride and reaches the earlier keyframe's time. With keyframes at
    // 1 and 3, time 1.5 gives 1 - (-1.5 / -2) = 0.25.
    double percent = 1 - (time - frameTime) / (frames[frameIndex + lastFrameTime] - frameTime);
    percent = percent < 0 ? 0 : (percent > 1 ? 1 : percent);
    // A curve belongs to the keyframe that starts its segment, hence the minus 1.
    return getCurvePercent(frameIndex / STRIDE - 1, percent);
}

template <int STRIDE>
Animation::CurveTimeline::Segment Animation::CurveTimeline::_segment(const std::vector<double>& frames,
                                                                     int lastFrameTime, double time) const {
    // The empty test comes first because both bounds read frames. The default Segment says BEFORE,
    // on which applySegment does nothing.
    if (frames.empty() || time < frames[0]) return {};
    if (time >= frames[frames.size() - STRIDE]) return {Segment::Where::LAST};
    int frameIndex = keyframeAfter(frames, time, STRIDE);
    // next is a keyframe index, not a position in frames, so a timeline with another stride can
    // use the same segment.
    return {Segment::Where::BETWEEN, frameIndex / STRIDE,
            _segmentPercent<STRIDE>(frames, frameIndex, lastFrameTime, time)};
}

template <int STRIDE>
std::vector<double> Animation::CurveTimeline::_times(const std::vector<double>& frames) {
    std::vector<double> times;
    for (size_t i = 0; i < frames.size(); i += STRIDE) times.push_back(frames[i]);
    return times;
}

std::optional<long long> Animation::CurveTimeline::_bucket(const Skeleton& skeleton, double time) {
    if (!skeleton.animationCache) return std::nullopt;
    double bucket = std::floor(time * skeleton.cachePerSecond);
    // Written as a negation so that NaN is turned away too; casting a value beyond the range of
    // long long would be undefined.
    if (!(std::fabs(bucket) < 9e18)) return std::nullopt;
    return static_cast<long long>(bucket);
}

// --- rotate ----------------------------------------------------------------------------

double Animation::RotateTimeline::getDuration() const { return frames.empty() ? 0 : frames[frames.size() - 2]; }

void Animation::RotateTimeline::setKeyframe(int keyframeIndex, double time, double angle) {
    size_t i = 2 * static_cast<size_t>(keyframeIndex);
    frames[i] = time;
    frames[i + FRAME_VALUE] = angle;
}

void Animation::RotateTimeline::apply(Skeleton& skeleton, double time, double alpha) const {
    Bone* bone = boneAt(skeleton, boneIndex);
    if (!bone || frames.empty() || time < frames[0]) return;
    // Times from the last keyframe on hold its value and bypass the cache, so a time that keeps
    // growing adds no buckets.
    if (time >= frames[frames.size() - 2]) {
        applySegment(skeleton, {Segment::Where::LAST}, alpha);
        return;
    }
    auto bucket = _bucket(skeleton, time);
    if (bucket) {
        auto hit = cache.find(*bucket);
        if (hit != cache.end()) {
            bone->rotation = hit->second[0];
            return;
        }
    }
    applySegment(skeleton, _segment<2>(frames, LAST_FRAME_TIME, time), alpha);
    if (bucket) cache[*bucket] = {bone->rotation, 0, 0, 0};
}

std::vector<double> Animation::RotateTimeline::keyTimes() const { return _times<2>(frames); }

Animation::CurveTimeline::Segment Animation::RotateTimeline::segmentAt(double time) const {
    return _segment<2>(frames, LAST_FRAME_TIME, time);
}

void Animation::RotateTimeline::applySegment(Skeleton& skeleton, const Segment& segment, double alpha) const {
    Bone* bone = boneAt(skeleton, boneIndex);
    if (!bone || segment.where == Segment::Where::BEFORE) return;
    if (segment.where == Segment::Where::LAST) {
        // The change is measured from the bone's present rotation and wrapped, so it turns the
        // short way. With setup 0, a last key of 170 and the bone at -170, 340 becomes -20, and
        // alpha 1 ends at -190, the same direction as 170.
        double amount = wrapAngle(bone->data.rotation + frames[frames.size() - 1] - bone->rotation);
        bone->rotation += amount * alpha;
        return;
    }
    int frameIndex = 2 * segment.next;
    double previous = frames[frameIndex - 1];
    // Interpolation turns the short way as well: from 170 to -170 delta is 20, not -340, and
    // half-way gives 180.
    double delta = wrapAngle(frames[frameIndex + FRAME_VALUE] - previous);
    double amount = wrapAngle(bone->data.rotation + previous + delta * segment.percent - bone->rotation);
    bone->rotation += amount * alpha;
}

// --- translate and scale -----------------------------------------------------------------

double Animation::TranslateTimeline::getDuration() const { return frames.empty() ? 0 : frames[frames.size() - 3]; }

void Animation::TranslateTimeline::setKeyframe(int keyframeIndex, double time, double x, double y) {
    size_t i = 3 * static_cast<size_t>(keyframeIndex);
    frames[i] = time;
    frames[i + FRAME_X] = x;
    frames[i + FRAME_Y] = y;
}

void Animation::TranslateTimeline::apply(Skeleton& skeleton, double time, double alpha) const {
    Bone* bone = boneAt(skeleton, boneIndex);
    if (bone) _applyPair(skeleton, time, alpha, bone->x, bone->y, bone->data.x, bone->data.y);
}

// Taking 1 off the base makes a keyed 1 land on the setup scale. The key is added, not multiplied:
// with setup 2 the base is 1, and a key of 1.5 gives 2.5.
void Animation::ScaleTimeline::apply(Skeleton& skeleton, double time, double alpha) const {
    Bone* bone = boneAt(skeleton, boneIndex);
    if (bone)
        _applyPair(skeleton, time, alpha, bone->scaleX, bone->scaleY, bone->data.scaleX - 1, bone->data.scaleY - 1);
}

std::vector<double> Animation::TranslateTimeline::keyTimes() const { return _times<3>(frames); }

Animation::CurveTimeline::Segment Animation::TranslateTimeline::segmentAt(double time) const {
    return _segment<3>(frames, LAST_FRAME_TIME, time);
}

void Animation::TranslateTimeline::applySegment(Skeleton& skeleton, const Segment& segment, double alpha) const {
    Bone* bone = boneAt(skeleton, boneIndex);
    if (bone) _applyPairAt(segment, alpha, bone->x, bone->y, bone->data.x, bone->data.y);
}

void Animation::ScaleTimeline::applySegment(Skeleton& skeleton, const Segment& segment, double alpha) const {
    Bone* bone = boneAt(skeleton, boneIndex);
    if (bone) _applyPairAt(segment, alpha, bone->scaleX, bone->scaleY, bone->data.scaleX - 1, bone->data.scaleY - 1);
}

void Animation::TranslateTimeline::_applyPair(const Skeleton& skeleton, double time, double alpha, double& x, double& y,
                                              double baseX, double baseY) const {
    if (frames.empty() || time < frames[0]) return;
    if (time >= frames[frames.size() - 3]) {
        _applyPairAt({Segment::Where::LAST}, alpha, x, y, baseX, baseY);
        return;
    }
    auto bucket = _bucket(skeleton, time);
    if (bucket) {
        auto hit = cache.find(*bucket);
        if (hit != cache.end()) {
            x = hit->second[0];
            y = hit->second[1];
            return;
        }
    }
    _applyPairAt(_segment<3>(frames, LAST_FRAME_TIME, time), alpha, x, y, baseX, baseY);
    if (bucket) cache[*bucket] = {x, y, 0, 0};
}

void Animation::TranslateTimeline::_applyPairAt(const Segment& segment, double alpha, double& x, double& y,
                                                double baseX, double baseY) const {
    if (segment.where == Segment::Where::BEFORE) return;
    size_t n = frames.size();
    if (segment.where == Segment::Where::LAST) {
        // Each value covers the fraction alpha of the distance to its target: from 10 towards 20,
        // alpha 0.5 gives 15.
        x += (baseX + frames[n - 2] - x) * alpha;
        y += (baseY + frames[n - 1] - y) * alpha;
        return;
    }
    int frameIndex = 3 * segment.next;
    double previousX = frames[frameIndex - 2];
    double previousY = frames[frameIndex - 1];
    double keyedX = previousX + (frames[frameIndex + FRAME_X] - previousX) * segment.percent;
    double keyedY = previousY + (frames[frameIndex + FRAME_Y] - previousY) * segment.percent;
    x += (baseX + keyedX - x) * alpha;
    y += (baseY + keyedY - y) * alpha;
}

// --- colour ------------------------------------------------------------------------------

double Animation::ColorTimeline::getDuration() const { return frames.empty() ? 0 : frames[frames.size() - 5]; }

void Animation::ColorTimeline::setKeyframe(int keyframeIndex, double time, double r, double g, double b, double a) {
    size_t i = 5 * static_cast<size_t>(keyframeIndex);
    frames[i] = time;
    frames[i + FRAME_R] = r;
    frames[i + FRAME_G] = g;
    frames[i + FRAME_B] = b;
    frames[i + FRAME_A] = a;
}

void Animation::ColorTimeline::apply(Skeleton& skeleton, double time, double alpha) const {
    if (slotIndex < 1 || slotIndex > static_cast<int>(skeleton.slots.size())) return;
    if (frames.empty() || time < frames[0]) return;
    if (time >= frames[frames.size() - 5]) {
        applySegment(skeleton, {Segment::Where::LAST}, alpha);
        return;
    }
    Slot& slot = skeleton.slots[slotIndex - 1];
    auto bucket = _bucket(skeleton, time);
    if (bucket) {
        auto hit = cache.find(*bucket);
        if (hit != cache.end()) {
            slot.setColor(hit->second[0], hit->second[1], hit->second[2], hit->second[3]);
            return;
        }
    }
    applySegment(skeleton, _segment<5>(frames, LAST_FRAME_TIME, time), alpha);
    if (bucket) cache[*bucket] = {slot.r, slot.g, slot.b, slot.a};
}

std::vector<double> Animation::ColorTimeline::keyTimes() const { return _times<5>(frames); }

Animation::CurveTimeline::Segment Animation::ColorTimeline::segmentAt(double time) const {
    return _segment<5>(frames, LAST_FRAME_TIME, time);
}

void Animation::ColorTimeline::applySegment(Skeleton& skeleton, const Segment& segment, double) const {
    if (slotIndex < 1 || slotIndex > static_cast<int>(skeleton.slots.size())) return;
    if (segment.where == Segment::Where::BEFORE) return;
    Slot& slot = skeleton.slots[slotIndex - 1];
    size_t n = frames.size();
    if (segment.where == Segment::Where::LAST) {
        slot.setColor(frames[n - 4], frames[n - 3], frames[n - 2], frames[n - 1]);
        return;
    }
    int frameIndex = 5 * segment.next;
    double channels[4];
    for (int c = 0; c < 4; ++c) {
        // Four back from the next keyframe's time is the previous keyframe's r, and c steps on
        // through g, b and a: for keyframe 1, at position 5, the reads are 1 to 4.
        double previous = frames[frameIndex - 4 + c];
        channels[c] = previous + (frames[frameIndex + FRAME_R + c] - previous) * segment.percent;
    }
    slot.setColor(channels[0], channels[1], channels[2], channels[3]);
}

// --- attachment --------------------------------------------------------------------------

double Animation::AttachmentTimeline::getDuration() const { return frames.empty() ? 0 : frames.back(); }

void Animation::AttachmentTimeline::setKeyframe(int keyframeIndex, double time,
                                                std::optional<std::string> attachmentName) {
    frames[keyframeIndex] = time;
    attachmentNames[keyframeIndex] = std::move(attachmentName);
}

void Animation::AttachmentTimeline::resolve(const SkeletonData& data) {
    _resolvedFor = &data;
    _slotIndex = data.findSlotIndex(slotName);
    // Starts with a blank entry per keyframe, replacing those of an earlier resolve. An entry that
    // stays blank, as for a keyframe without a name, yields a null attachment.
    _resolved.assign(attachmentNames.size(), {});
    if (_slotIndex < 0) return;
    for (size_t k = 0; k < attachmentNames.size(); ++k) {
        const auto& key = attachmentNames[k];
        if (!key) continue;
        Resolved& entry = _resolved[k];
        // These raw pointers lead into the data's skins, so the attachments must stay in place
        // until the next resolve.
        if (data.defaultSkin) entry.fromDefault = data.defaultSkin->getAttachment(_slotIndex, *key);
        for (const auto& skin : data.skins)
            if (const RegionAttachment* attachment = skin->getAttachment(_slotIndex, *key))
                entry.bySkin.emplace_back(skin.get(), attachment);
    }
}

const RegionAttachment* Animation::AttachmentTimeline::Resolved::attachment(const Skin* skin) const {
    if (fromDefault) return fromDefault;
    for (const auto& [owner, attachment] : bySkin)
        if (owner == skin) return attachment;
    return nullptr;
}

void Animation::AttachmentTimeline::apply(Skeleton& skeleton, double time, double) const {
    if (frames.empty() || time < frames[0]) return;
    // The search gives the next keyframe, and the one before it is in force: times 0, 1, 2 at 1.4
    // give 2 - 1 = 1. The last keyframe is tested first because the search needs a time before it.
    size_t keyframe = time >= frames.back() ? frames.size() - 1 : keyframeAfter(frames, time, 1) - 1;
    if (skeleton.data.get() == _resolvedFor) {
        // A timeline of a slot this skeleton lacks does nothing.
        if (_slotIndex < 0) return;
        skeleton.slots[_slotIndex - 1].setAttachment(_resolved[keyframe].attachment(skeleton.skin));
        return;
    }
    // For a skeleton of other data the stored index and pointers do not apply, so the names are
    // looked up on each call.
    int slotIndex = skeleton.data->findSlotIndex(slotName);
    if (slotIndex < 0) return;
    const auto& key = attachmentNames[keyframe];
    skeleton.slots[slotIndex - 1].setAttachment(key ? skeleton.getAttachment(slotName, *key) : nullptr);
}

// --- animation ---------------------------------------------------------------------------

Animation::Animation(std::string name, std::vector<std::unique_ptr<CurveTimeline>> timelines, double duration)
    : name(std::move(name)), timelines(std::move(timelines)), duration(duration) {
    // Timelines whose keyframe times and curves are equal number for number.
    std::vector<std::vector<double>> groupTimes;
    std::vector<size_t> members;
    // this-> is needed: the parameter of the same name was moved from in the initializer list and
    // no longer holds the timelines.
    _group.assign(this->timelines.size(), NO_GROUP);
    for (size_t i = 0; i < this->timelines.size(); ++i) {
        const CurveTimeline& timeline = *this->timelines[i];
        std::vector<double> times = timeline.keyTimes();
        // A timeline without key times, such as an attachment timeline, stays outside the groups
        // and is applied on its own.
        if (times.empty()) continue;
        size_t g = 0;
        while (g < groupTimes.size() && (groupTimes[g] != times || _groupLeads[g]->curves != timeline.curves)) ++g;
        if (g == groupTimes.size()) {
            // mix keeps its segments in arrays of MAX_GROUPS, so no further group may be opened.
            // Later timelines can still join an existing one.
            if (g == MAX_GROUPS) continue;
            groupTimes.push_back(std::move(times));
            // The group's first timeline leads it, and its segment fits the others because times
            // and curves are equal. This animation owns the timelines on the heap, so the pointer
            // stays valid while it lives.
            _groupLeads.push_back(&timeline);
            members.push_back(0);
        }
        _group[i] = static_cast<int>(g);
        ++members[g];
    }
    // A timeline alone in its group gains nothing from it.
    for (int& g : _group)
        if (g != NO_GROUP && members[static_cast<size_t>(g)] < 2) g = NO_GROUP;
}

size_t Animation::sharingTimelines() const {
    return static_cast<size_t>(std::count_if(_group.begin(), _group.end(), [](int g) { return g != NO_GROUP; }));
}

void Animation::apply(Skeleton& skeleton, double time, bool loop) const { mix(skeleton, time, loop, 1); }

void Animation::mix(Skeleton& skeleton, double time, bool loop, double alpha) const {
    // A duration of 0 would make fmod return NaN. With duration 2, time 2.5 becomes 0.5, -0.5
    // becomes 1.5, and exactly 2 starts over at 0.
    if (loop && duration > 0) {
        time = std::fmod(time, duration);
        if (time < 0) time += duration;
    }
    // The value cache answers per timeline, so it takes the timelines one by one.
    if (skeleton.animationCache || _groupLeads.empty()) {
        for (const auto& timeline : timelines) timeline->apply(skeleton, time, alpha);
        return;
    }
    std::array<CurveTimeline::Segment, MAX_GROUPS> segments;
    std::array<bool, MAX_GROUPS> found{};
    // Timelines run in their listed order, grouped or not, so one that moves the same bone as an
    // earlier one still builds on its result.
    for (size_t i = 0; i < timelines.size(); ++i) {
        int g = _group[i];
        if (g == NO_GROUP) {
            timelines[i]->apply(skeleton, time, alpha);
            continue;
        }
        // The group's first timeline to come up makes the search; the later ones reuse it within
        // this call.
        if (!found[g]) {
            segments[g] = _groupLeads[g]->segmentAt(time);
            found[g] = true;
        }
        timelines[i]->applySegment(skeleton, segments[g], alpha);
    }
}

}  // namespace spine
