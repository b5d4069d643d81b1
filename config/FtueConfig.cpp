/*
 * Builds the first-time hints: three skeletons, one class of texts and animation names per
 * character or obstacle, and one arrow per gesture. character() and obstacle() both go through
 * hint(), which derives the closing and tint names from a base name. The gesture string ties the
 * tables together, since an obstacle's finger is a key both of the finger skeleton's animations
 * and of the hints map. A new gesture therefore needs an entry in both.
 */
#include "config/FtueConfig.h"

namespace {

SkeletonObjectSettings part(std::string file, double scale, double priority, engine::Vec2 offset) {
    SkeletonObjectSettings s;
    s.offset = offset;
    s.spine.file = std::move(file);
    s.spine.scale = scale;
    s.spine.priority = priority;
    return s;
}

// Characters get a solid tint; obstacles a tint with a hole around them.
FtueClass hint(std::string animation, std::string tint, std::optional<std::string> finger, std::string title,
               std::string description) {
    // With "ice" and "hole" the names are "ice", "ice_dis", "hole_appear" and "hole_disappear", so
    // the skeletons must hold animations under these derived names.
    FtueClass c;
    c.appear = animation;
    c.disappear = animation + "_dis";
    c.tint_appear = tint + "_appear";
    c.tint_disappear = tint + "_disappear";
    c.finger = std::move(finger);
    c.title = std::move(title);
    c.description = std::move(description);
    return c;
}

// Passes no finger, so a character's hint has no gesture to show.
FtueClass character(std::string name, std::string title, std::string description) {
    return hint(std::move(name), "solid", std::nullopt, std::move(title), std::move(description));
}

FtueClass obstacle(std::string animation, std::string finger, std::string title, std::string description) {
    return hint(std::move(animation), "hole", std::move(finger), std::move(title), std::move(description));
}

}  // namespace

FtueConfig buildFtueConfig() {
    FtueConfig f;
    f.notap_delay = 0.7;
    // Counted from the hint's appearance like the 0.7 above, so there are 4.3 seconds in which
    // touches are no longer dropped but not every tap hides the hint.
    f.taphide_delay = 5;

    // The three priorities are spread out, -100 for the tinter, 0 for the tablet and 100 for the
    // finger, which leaves room between them.
    f.skeletons.tablet = part("spine/ftue/ftue.json", 2.4, 0, {0, -800});
    f.skeletons.tablet.spine.strings = {{"FTUE_MEET", "PLEASE MEET..."}};
    f.skeletons.tablet.spine.offsets = {
        {"FTUE_MEET", {0, -4}}, {"FTUE_TITLE", {-10, -4}}, {"FTUE_DISCRIPTION", {-10, -2}}};
    f.skeletons.finger = part("spine/ftue/finger.json", 2.4, 100, {0, 0});
    // The keys are the gestures given to obstacle() below; the values are the skeleton's own
    // animation names and differ for four of the five.
    f.skeletons.finger.spine.animations = {
        {"tap", "tap"}, {"double_tap", "tap_duble"}, {"up", "swipe_up"}, {"down", "swipe_down"}, {"left", "swipe_l"}};
    f.skeletons.tinter = part("spine/ftue/ftue_tinter.json", 3.2, -100, {0, 200});

    auto brek = character("brek", "BREK", "PURSUES HIS DREAM");
    brek.delay = 1;
    // Names a key of classes, so renaming the "bear" entry means changing this too. The bear's
    // hint follows with a next_delay of 0.5 seconds.
    brek.next = "bear";
    brek.next_delay = 0.5;
    brek.tap_dismisses = true;
    // The map receives a copy, so the fields have to be set before this line.
    f.classes["brek"] = brek;
    auto bear = character("bear", "BEAR", "DON'T GET CAUGHT");
    bear.tap_dismisses = true;
    f.classes["bear"] = bear;
    f.classes["ice"] = obstacle("ice", "tap", "ICE CUBE", "TAP IT TO DESTROY");
    auto barrel = obstacle("barrel", "left", "BARREL OF HERRINGS", "SWIPE IT FROM THE LEFT");
    barrel.offset_x = -100;
    barrel.offset_y = -100;
    f.classes["barrel"] = barrel;
    f.classes["box"] = obstacle("box", "double_tap", "BOXES", "TAP THEM TWICE");
    auto camera = obstacle("camera", "up", "CAMERA", "SWIPE UP TO REMOVE");
    camera.offset_x = -1000;
    camera.offset_y = -800;
    f.classes["camera"] = camera;
    // The fence's and the barrier's tablet animations are named so in the art.
    f.classes["fence"] = obstacle("construcnion", "down", "FENCE", "SWIPE DOWN TO DESTROY");
    f.classes["schlagbaum"] = obstacle("shlagbaum", "up", "BARRIER", "SWIPE UP TO OPEN");
    f.classes["washer"] = obstacle("washer", "down", "WASHING MACHINE", "SWIPE DOWN TO DESTROY");

    // Shared by the five arrows, so a change here moves or resizes them together.
    const engine::Vec2 size{130, 130};
    const engine::Vec2 offset{0, 550};
    f.hints["up"] = {"spine/ftue/strelka_t.png", size, offset};
    f.hints["down"] = {"spine/ftue/strelka_b.png", size, offset};
    f.hints["left"] = {"spine/ftue/strelka_r.png", size, offset};
    f.hints["tap"] = {"spine/ftue/strelka_tap.png", size, offset};
    // Uses the same picture as a single tap; the finger's animation is what tells the two gestures
    // apart.
    f.hints["double_tap"] = {"spine/ftue/strelka_tap.png", size, offset};
    return f;
}
