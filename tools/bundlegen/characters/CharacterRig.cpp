/*
 * Builds a skeleton from bones, slots and images placed in picture coordinates (y down, absolute
 * angles), converts them to the parent-relative, y-up values the skeleton writer takes, and paints
 * the images. Poses take the same route: `_solve` walks the bones, and `keyPoses` writes their
 * offsets from the setup pose as timelines. The calls build on one another through the shared
 * writer and maps: a parent bone comes before its children, a bone and its slot before an
 * attachment, the bones before the poses, and `finish` last.
 */
#include "tools/bundlegen/characters/CharacterRig.h"

#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>

namespace bundlegen {

namespace {

constexpr double DEG = std::numbers::pi / 180;

// Brings an angle into [-180, 180): 270 becomes -90 and 180 becomes -180. fmod keeps the sign of
// its input, so a negative remainder is lifted by a turn: -190 gives -10, then 350, then 170.
double wrap(double degrees) {
    double d = std::fmod(degrees + 180, 360);
    if (d < 0) d += 360;
    return d - 180;
}

// A bone's world frame in y-up art units, as the runtime computes it.
struct Frame {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // A cache of rotation and scale: `update` must run after they change and before `apply` or
    // `inverse`.
    double m00 = 1, m01 = 0, m10 = 0, m11 = 1;

    void update() {
        double r = rotation * DEG;
        m00 = std::cos(r) * scaleX;
        m10 = std::sin(r) * scaleX;
        m01 = -std::sin(r) * scaleY;
        m11 = std::cos(r) * scaleY;
    }
    Point apply(double lx, double ly) const { return {lx * m00 + ly * m01 + x, lx * m10 + ly * m11 + y}; }
    // Undoes `apply`. The determinant works out as scaleX times scaleY, so neither may be zero.
    Point inverse(double wx, double wy) const {
        double dx = wx - x, dy = wy - y;
        double det = m00 * m11 - m01 * m10;
        return {(dx * m11 - dy * m01) / det, (dy * m00 - dx * m10) / det};
    }
};

}  // namespace

CharacterRig::CharacterRig(const ArtRequest& request, double drawScale)
    : _request(request), _drawScale(drawScale), _folder(request.folder()) {
    if (drawScale <= 0) throw std::invalid_argument("no draw scale for " + request.entry.path);
}

void CharacterRig::bone(const std::string& name, const std::string& parent, Point at, double angle,
                        bool inheritRotation) {
    // These local values are right for a root, where only y flips; a child's are replaced below.
    Placed placed{parent, at, angle, inheritRotation, at.x, -at.y, angle};
    if (!parent.empty()) {
        // Throws for a parent not declared yet, so `_order` lists parents ahead of their children,
        // as `_solve` needs.
        const Placed& p = _bones.at(parent);
        double dx = at.x - p.at.x, dy = -(at.y - p.at.y);
        double r = p.angle * DEG;
        // Turns the offset back into the parent's axes. With the parent at (0, 0) and angle 90, a
        // child at (0, -10) has dx 0 and dy 10, and so sits at local (10, 0).
        placed.localX = dx * std::cos(r) + dy * std::sin(r);
        placed.localY = -dx * std::sin(r) + dy * std::cos(r);
        placed.localRotation = inheritRotation ? wrap(angle - p.angle) : angle;
    }
    _writer.bone({.name = name,
                  .parent = parent,
                  .x = tidy(placed.localX),
                  .y = tidy(placed.localY),
                  .rotation = tidy(placed.localRotation),
                  .inheritRotation = inheritRotation});
    _bones.emplace(name, placed);
    _order.push_back(name);
}

void CharacterRig::boneTo(const std::string& name, const std::string& parent, Point from, Point to,
                          bool inheritRotation) {
    // y is negated because the picture's y grows downwards: from (0, 0) to (0, -10) gives 90.
    double angle = std::atan2(-(to.y - from.y), to.x - from.x) / DEG;
    bone(name, parent, from, angle, inheritRotation);
}

Point CharacterRig::origin(const std::string& bone) const { return _bones.at(bone).at; }

double CharacterRig::angle(const std::string& bone) const { return _bones.at(bone).angle; }

void CharacterRig::slot(const std::string& name, const std::string& bone, std::optional<std::string> setup,
                        std::optional<Color> color, bool additive) {
    _writer.slot({.name = name, .bone = bone, .color = color, .additive = additive, .attachment = setup});
    _slotBones[name] = bone;
    _slotOrder.push_back(name);
    _slotSetup[name] = setup;
}

void CharacterRig::attach(const std::string& skin, const std::string& slot, const std::string& key,
                          const std::string& image, Box box, const Draw& draw) {
    const Placed& b = _bones.at(_slotBones.at(slot));
    // `holdSkinnedSlots` reads this set, so it has to run after the attachments.
    if (skin != "default") _skinned.insert(slot);
    Point c = box.centre();
    double dx = c.x - b.at.x, dy = -(c.y - b.at.y);
    double r = b.angle * DEG;
    // The offset goes into the bone's axes, and the negative angle cancels the bone's setup turn,
    // so the image stands in the setup pose as it was drawn.
    _writer.attach(skin, slot, key,
                   {.image = image,
                    .x = tidy(dx * std::cos(r) + dy * std::sin(r)),
                    .y = tidy(-dx * std::sin(r) + dy * std::cos(r)),
                    .rotation = tidy(-b.angle),
                    .width = tidy(box.width()),
                    .height = tidy(box.height())});
    // An image name is painted on its first use only; a later call places it by its own box, but
    // its `draw` is not run.
    if (_boxes.count(image)) return;
    _boxes[image] = box;
    auto canvas = std::make_unique<Canvas>(box.width(), box.height(), _request.pixelsPerUnit * _drawScale);
    Painter p(canvas->cr());
    // Lets `draw` use picture coordinates: the box's corner falls on the canvas origin.
    p.translate(-box.x0, -box.y0);
    draw(p);
    _images[_folder + image + ".png"] = std::move(canvas);
}

void CharacterRig::part(const std::string& name, const std::string& bone, const std::string& image, Box box,
                        const Draw& draw) {
    // The slot's setup attachment is the key attached next, so the part shows in the setup pose.
    slot(name, bone, name);
    attach("default", name, name, image, box, draw);
}

void CharacterRig::holdSkinnedSlots(const std::string& animation) {
    SkeletonWriter::Animation& a = _writer.animation(animation);
    // Slots that start empty, or that only the default skin fills, get no key.
    for (const std::string& slot : _slotOrder)
        if (_skinned.count(slot) && _slotSetup.at(slot)) a.attachment(slot, {{0, *_slotSetup.at(slot)}});
}

std::map<std::string, CharacterRig::World> CharacterRig::_solve(const Pose& pose,
                                                                std::map<std::string, World>* placed) const {
    std::map<std::string, Frame> frames;
    std::map<std::string, World> out;
    for (const std::string& name : _order) {
        const Placed& b = _bones.at(name);
        const Frame* parent = b.parent.empty() ? nullptr : &frames.at(b.parent);
        auto it = pose.find(name);
        const BonePose* bp = it == pose.end() ? nullptr : &it->second;

        double lx = b.localX, ly = b.localY, rotation = b.localRotation;
        // `shift` and `turn` add to the setup values, while `at` and `angle` below are absolute
        // and override them.
        if (bp && bp->shift) lx += bp->shift->x, ly += bp->shift->y;
        if (bp && bp->turn) rotation += *bp->turn;
        if (bp && bp->at) {
            // Pins the bone to a picture point however its parent has moved, by going back through
            // the parent's frame, already solved for this pose.
            Point local = parent ? parent->inverse(bp->at->x, -bp->at->y) : Point{bp->at->x, -bp->at->y};
            lx = local.x;
            ly = local.y;
        }
        if (bp && bp->angle) rotation = parent && b.inheritRotation ? *bp->angle - parent->rotation : *bp->angle;

        Frame f;
        if (parent) {
            Point w = parent->apply(lx, ly);
            f.x = w.x;
            f.y = w.y;
            // Scale passes down the chain even to a bone that does not inherit rotation.
            f.scaleX = parent->scaleX * (bp ? bp->scaleX : 1);
            f.scaleY = parent->scaleY * (bp ? bp->scaleY : 1);
            f.rotation = b.inheritRotation ? parent->rotation + rotation : rotation;
        } else {
            f.x = lx;
            f.y = ly;
            f.scaleX = bp ? bp->scaleX : 1;
            f.scaleY = bp ? bp->scaleY : 1;
            f.rotation = rotation;
        }
        f.update();
        frames[name] = f;
        // World values in picture coordinates, scaled by the ancestors too; `out` holds only the
        // bone's own scale.
        if (placed) (*placed)[name] = {{f.x, -f.y}, f.rotation, f.scaleX, f.scaleY};
        // What the timelines key: the local values relative to the setup pose.
        out[name] = {
            {lx - b.localX, ly - b.localY}, wrap(rotation - b.localRotation), bp ? bp->scaleX : 1, bp ? bp->scaleY : 1};
    }
    return out;
}

// Follows a point, given where it lies in the setup pose, as the posed bone takes it along. For a
// bone at (0, 0) turned by 90 from its setup, (10, 0) goes to (0, -10).
Point CharacterRig::carry(const Pose& pose, const std::string& bone, Point point) const {
    std::map<std::string, World> placed;
    _solve(pose, &placed);
    const World& w = placed.at(bone);
    const Placed& b = _bones.at(bone);
    double a = (w.angle - b.angle) * DEG, dx = point.x - b.at.x, dy = point.y - b.at.y;
    // Turning counter-clockwise on screen, with y down.
    return {w.at.x + (dx * std::cos(a) + dy * std::sin(a)) * w.scaleX,
            w.at.y + (-dx * std::sin(a) + dy * std::cos(a)) * w.scaleY};
}

void CharacterRig::keyPoses(const std::string& animation, const std::vector<PoseKey>& keys) {
    std::vector<std::map<std::string, World>> solved;
    for (const PoseKey& k : keys) solved.push_back(_solve(k.pose));
    auto& a = _writer.animation(animation);
    for (const std::string& name : _order) {
        bool turns = false, moves = false, scales = false;
        for (const auto& s : solved) {
            const World& w = s.at(name);
            // A channel is written only if some key leaves the setup pose by more than the
            // rounding below would keep: half of 0.01 here, half of 0.001 for scale.
            turns |= std::abs(w.angle) > 0.005;
            moves |= std::abs(w.at.x) > 0.005 || std::abs(w.at.y) > 0.005;
            scales |= std::abs(w.scaleX - 1) > 0.0005 || std::abs(w.scaleY - 1) > 0.0005;
        }
        std::vector<SkeletonWriter::AngleKey> rotate;
        std::vector<SkeletonWriter::PairKey> translate, scale;
        double previous = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            const World& w = solved[i].at(name);
            // Each key within half a turn of the one before, the way the runtime blends them.
            double angle = i == 0 ? w.angle : previous + wrap(w.angle - previous);
            // Angles may thus run past 180: after 170, a key at -170 is written as 190, a turn of
            // 20 instead of 340 back.
            previous = angle;
            rotate.push_back({keys[i].time, tidy(angle), keys[i].curve});
            translate.push_back({keys[i].time, tidy(w.at.x), tidy(w.at.y), keys[i].curve});
            scale.push_back(
                {keys[i].time, std::round(w.scaleX * 1000) / 1000, std::round(w.scaleY * 1000) / 1000, keys[i].curve});
        }
        if (turns) a.rotate(name, rotate);
        if (moves) a.translate(name, translate);
        if (scales) a.scale(name, scale);
    }
}

void CharacterRig::loopPoses(const std::string& animation, double period, int samples,
                             const std::function<Pose(double phase)>& pose) {
    if (samples < 2) throw std::invalid_argument("a loop needs two keys at least: " + animation);
    std::vector<PoseKey> keys;
    // Phase 1 is never asked for; the first pose is repeated at `period` to close the loop. A
    // period of 0.8 with 4 samples gives keys at 0, 0.2, 0.4, 0.6 and 0.8.
    for (int i = 0; i < samples; ++i) keys.push_back({period * i / samples, pose(static_cast<double>(i) / samples)});
    keys.push_back({period, keys.front().pose});
    keyPoses(animation, keys);
}

// Keeps the files short and their numbers stable.
double CharacterRig::tidy(double v) {
    double r = std::round(v * 100) / 100;
    // Turns a negative zero, as from -0.001, into plain 0.
    return r == 0 ? 0 : r;
}

// In art units, so outlines come out equally thick in pixels at any resolution or draw scale.
double CharacterRig::line() const { return OUTLINE_PIXELS / (_request.pixelsPerUnit * _drawScale); }

// The images are moved out, not copied, so call this once, when everything is attached and keyed.
SkeletonArt CharacterRig::finish() {
    SkeletonArt art;
    art.text = _writer.text();
    art.images = std::move(_images);
    return art;
}

}  // namespace bundlegen
