#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/kit/Painter.h"
#include "tools/bundlegen/writers/SkeletonWriter.h"

namespace bundlegen {

// A rectangle in figure coordinates: x0, y0 top-left, x1, y1 bottom-right.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    Box grown(double margin) const { return {x0 - margin, y0 - margin, x1 + margin, y1 + margin}; }
    // The box w × h centred on c.
    static Box around(Point c, double w, double h) { return {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2}; }
};

// Builds a character skeleton the way it is drawn: bones are placed where the joints are in
// the setup pose and every part is painted in place, in one shared picture space (figure
// coordinates: art units, x right, y down as cairo draws, origin at the skeleton's root). The
// rig works out the bones' local transforms and each attachment's place, rotation and image,
// so a part drawn at the right spot in the picture appears there in the game.
//
// Poses are given the same way, in figure space or as turns relative to the setup pose; the
// rig turns them into rotate, translate and scale timelines.
class CharacterRig {
public:
    using Draw = std::function<void(Painter&)>;

    // One bone of a pose. `at` and `angle` are where the bone lies in figure space (angle in
    // degrees, counter-clockwise on screen); `turn` and `shift` are relative to its setup
    // pose in its parent's frame (shift in y-up art units). Unset values follow the parent.
    struct BonePose {
        std::optional<Point> at{};
        std::optional<double> angle{};
        std::optional<double> turn{};
        std::optional<Point> shift{};
        double scaleX = 1, scaleY = 1;
    };
    using Pose = std::map<std::string, BonePose>;
    struct PoseKey {
        double time;
        Pose pose;
        SkeletonWriter::Curve curve = SkeletonWriter::Linear{};
    };

    // `drawScale` is the largest scale the game shows the skeleton at: images are painted at
    // the bundle's resolution times it, and outlines keep their width on screen.
    CharacterRig(const ArtRequest& request, double drawScale);

    // A bone whose origin lies at `at` with its x axis along `angle`.
    void bone(const std::string& name, const std::string& parent, Point at, double angle = 0,
              bool inheritRotation = true);
    // A bone from `from` pointing at `to`, as long as the distance between them.
    void boneTo(const std::string& name, const std::string& parent, Point from, Point to, bool inheritRotation = true);
    Point origin(const std::string& bone) const;
    double angle(const std::string& bone) const;

    void slot(const std::string& name, const std::string& bone, std::optional<std::string> setup = std::nullopt,
              std::optional<Color> color = std::nullopt, bool additive = false);
    // An attachment `key` of `slot` in `skin`, showing the image `image` (relative to the
    // skeleton's folder, no extension) painted by `draw` in figure space inside `box`, in the
    // setup pose of the slot's bone. An image painted before is reused as it is.
    void attach(const std::string& skin, const std::string& slot, const std::string& key, const std::string& image,
                Box box, const Draw& draw);
    // A slot on `bone` with one default attachment of the same name, shown in the setup pose.
    void part(const std::string& name, const std::string& bone, const std::string& image, Box box, const Draw& draw);

    SkeletonWriter::Animation& animation(const std::string& name) { return _writer.animation(name); }
    // Keys each slot whose attachments live in skins to its setup attachment at the start of
    // the animation. The game's first skin change leaves the slots as they are, but keyed
    // attachments are looked up in the current skin every frame, so these parts show at once.
    void holdSkinnedSlots(const std::string& animation);
    // Keys every bone that any of the poses moves; bones a key leaves out sit in their
    // setup pose relative to their parents at that key.
    void keyPoses(const std::string& animation, const std::vector<PoseKey>& keys);
    // `samples` evenly spaced keys of a looping pose over `period` seconds, the last one a copy
    // of the first so the loop closes exactly. `pose` gets the phase 0..1.
    void loopPoses(const std::string& animation, double period, int samples,
                   const std::function<Pose(double phase)>& pose);

    // Where a point that moves with `bone`, drawn at `point` in the setup pose, lies in a pose.
    Point carry(const Pose& pose, const std::string& bone, Point point) const;

    // The house outline, 2.4 pixels on screen, in art units.
    double line() const;
    SkeletonWriter& writer() { return _writer; }
    // The skeleton file and the images of its attachments by bundle path.
    SkeletonArt finish();

    static constexpr double OUTLINE_PIXELS = 2.4;
    // A length as the files keep it: to a hundredth, no negative zero.
    static double tidy(double v);

private:
    struct Placed {
        std::string parent;
        Point at;
        double angle;
        bool inheritRotation;
        double localX, localY, localRotation;  // y-up, relative to the parent
    };
    struct World {
        Point at;
        double angle;
        double scaleX = 1, scaleY = 1;
    };
    // The keyed local values of every bone in a pose, relative to the setup pose; with
    // `frames`, the bones' figure-space origins and angles as well.
    std::map<std::string, World> _solve(const Pose& pose, std::map<std::string, World>* placed = nullptr) const;

    ArtRequest _request;
    double _drawScale;
    std::string _folder;
    SkeletonWriter _writer;
    std::vector<std::string> _order;
    std::map<std::string, Placed> _bones;
    std::map<std::string, std::string> _slotBones;
    std::vector<std::string> _slotOrder;
    std::map<std::string, std::optional<std::string>> _slotSetup;
    std::set<std::string> _skinned;                          // slots with attachments outside the default skin
    std::map<std::string, Box> _boxes;                       // by image name
    std::map<std::string, std::unique_ptr<Canvas>> _images;  // by bundle path
};

}  // namespace bundlegen
