#pragma once
#include <string>
#include <vector>

#include "tools/bundlegen/characters/CharacterRig.h"

namespace bundlegen {

// A skier as a skeleton: hips, torso, head, two arms with poles, two legs with boots and
// skis, seen from the side facing right. Brek, his rocket ride, his rival and his x-ray all
// share these bones and this motion; they differ in how the parts are painted.
//
// Figure space: the root is the skier's place on the screen; the skis run on the snow line
// SNOW below it, so a skier placed like an obstacle's anchor stands where the obstacles do.
class SkierFigure {
public:
    // How the suit and face are painted.
    struct Look {
        Color suit, stripe, glove, boot, ski, pole, skin, hair;
        bool helmet = false;  // a rival's racing helmet and visor instead of a knitted hat
        bool xray = false;    // bones glowing through a scanner instead of a suit
        bool faces = false;   // the head slot also carries "head_ouch" and "head_dizzy"
    };
    // One of the skier's skins: the accents and hats it paints, and the folder its images go to.
    struct SkinLook {
        std::string skin;
        std::string folder;
        Color main, second;
    };

    // Where every limb is, in figure space; poses are built from it with the limbs solved to
    // reach their hands and feet.
    struct Stance {
        Point hip;
        double torso;  // degrees off the setup lean, counter-clockwise
        double head;   // degrees relative to the torso
        Point footFront, footBack;
        double skiFront = 0, skiBack = 0;  // ski angles on screen
        Point handFront, handBack;
        double poleFront, poleBack;  // pole angles on screen
        double pom = 0;              // the hat's pom-pom swing
        double medal = 0;            // the medal's swing
    };

    SkierFigure(CharacterRig& rig, Look look);

    // The bones; with `hats`, those of the pom-pom and the medal too. Callers may add bones
    // and slots of their own between this and `addParts`: their slots then draw behind.
    void addBones(bool hats);
    // Slots and parts. Shared parts go to the default skin, their images under `folder` (a
    // prefix of the image names); `skins` get the suit accents and, with `hats`, the hats.
    // With `hats` the medal and ribbon slots come too, with `medals` the medal attachments.
    void addParts(const std::string& folder, const std::vector<SkinLook>& skins, bool hats,
                  const std::vector<std::string>& medals = {});

    Stance rest() const;
    CharacterRig::Pose pose(const Stance& s) const;
    // The running cycle at phase 0..1: a diagonal stride, each ski sliding fore and aft on the
    // snow line, knees bending and stretching, the poles planting in turn, the body rocking.
    Stance stride(double phase) const;
    // Keys `stride` as a loop of `period` seconds.
    void keyStride(const std::string& animation, double period) const;
    // Where a shoulder is once the torso leans as the stance says.
    Point shoulder(const Stance& s, bool front) const;
    // A lower, tucked stance (the rocket ride, the x-ray's pose between strides).
    Stance tuck() const;

    static constexpr double SNOW = 300;  // the snow line below the root
    static constexpr double SKI_TAIL = 175, SKI_TIP = 215;
    static constexpr double THIGH = 106, SHIN = 102, UPPER_ARM = 68, FOREARM = 60, POLE = 272;
    static constexpr double HEAD_RADIUS = 70;
    static constexpr Point HEAD_CENTRE{54, -100};  // the face's centre in the setup pose
    static constexpr Point POM{30, -174};          // where a hat's pom-pom sits on it

private:
    void _arm(const std::string& folder, bool front, const std::vector<SkinLook>& skins);
    void _leg(const std::string& folder, bool front);
    // A suited segment of a limb from a to b, in a slot named `part` on the bone of that
    // name; the x-ray shows a bone `boneShare` of its width instead.
    void _suitLimb(const std::string& folder, const std::string& part, Point a, Point b, double width, double boneShare,
                   bool front);
    void _torso(const std::string& folder, const std::vector<SkinLook>& skins, bool hats,
                const std::vector<std::string>& medals);
    void _head(const std::string& folder, const std::vector<SkinLook>& skins, bool hats);

    CharacterRig& _rig;
    Look _look;
};

}  // namespace bundlegen
