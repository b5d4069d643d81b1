#pragma once
#include <string>

#include "tools/bundlegen/characters/CharacterRig.h"

namespace bundlegen {

// A four-legged runner, bear or wolf, as a skeleton: body and chest, head with a jaw, a tail,
// and four two-part legs. The animal is laid out with its paws on y 0 and its nose at x 0,
// then moved by `offset` into its lane; the gallop keeps the planted paws on the ground.
class Quadruped {
public:
    // Proportions, colours and gait; lengths in art units, the period in seconds.
    struct Breed {
        double length;     // hip to shoulder
        double height;     // paws to hip
        double bodyWidth;  // belly to back
        double upper, lower;
        double legWidth;
        double headRadius, snout;
        double tail;
        double stride, lift;
        double period;
        Color fur, belly, nose;
        bool wolf;  // lean, long-snouted, with pointed ears and a bushy tail
    };

    Quadruped(CharacterRig& rig, Breed breed, Point offset, std::string prefix);

    // Bones, slots and parts; with `hat`, a red knitted hat on the head.
    void build(bool hat);
    // The gallop at phase 0..1: the back pair and the front pair push off half a cycle apart,
    // the body rising and pitching with them, head and tail following.
    CharacterRig::Pose pose(double phase) const;

    static Breed bear();
    static Breed wolf();

private:
    Point _at(double x, double y) const;
    Point _hip() const;
    Point _shoulder() const;
    Point _neck() const;
    Point _headCentre() const;
    Point _rump() const;
    Point _paw(bool front, bool near) const;
    void _bones();
    static std::string _legName(bool front, bool near);
    void _leg(bool front, bool near);
    void _body();
    void _head(bool hat);
    void _tail();

    CharacterRig& _rig;
    Breed _b;
    Point _offset;
    std::string _prefix;  // of the image names
};

}  // namespace bundlegen
