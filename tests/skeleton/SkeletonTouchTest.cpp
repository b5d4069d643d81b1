/*
 * Checks how a skeleton passes touches to callbacks set per slot or for the whole skeleton.
 * Buttons builds a small skeleton in a layer and registers callbacks that append to one call log.
 * Tests send a touch through handleTouch, then compare the log and the returned flag. A gesture
 * has to reuse one FakeTouch object, because a tap is recognised by the identity of the touch that
 * went down, not by its position.
 */
#include <gtest/gtest.h>

#include "TestLoader.h"
#include "skeleton/runtime.h"

using namespace spine;

namespace {

// The fields are public and mutable so that one object can play a whole gesture, changing type and
// place while its pointer stays the same.
class FakeTouch : public engine::TouchInfo {
public:
    FakeTouch(int type, engine::Vec2 at) : type(type), at(at) {}
    int getTouchType() const override { return type; }
    engine::Vec2 getScreenPosition() const override { return at; }
    int type;
    engine::Vec2 at;
};

// Buttons of 50 by 50 centred at world (100, 100), (200, 100) and (120, 100); "over" is
// drawn above "a" and overlaps it. "plain" at (300, 100) has no actions.
const char* BUTTONS = R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "a", "bone": "root", "attachment": "a"}, {"name": "b", "bone": "root", "attachment": "b"},
              {"name": "over", "bone": "root", "attachment": "over"},
              {"name": "plain", "bone": "root", "attachment": "plain"}],
    "skins": {"default": {
        "a": {"a": {"x": 100, "y": 100, "width": 50, "height": 50}},
        "b": {"b": {"x": 200, "y": 100, "width": 50, "height": 50}},
        "over": {"over": {"x": 120, "y": 100, "width": 50, "height": 50}},
        "plain": {"plain": {"x": 300, "y": 100, "width": 50, "height": 50}}}}})";

// Shared by the viewport and by wnd so that the two agree: wnd(100, 100) is window pixel (100,
// 668).
const double H = 768;
// Window pixels of a world point (y down from the top).
engine::Vec2 wnd(double x, double y) { return {x, H - y}; }

// The layer is given the viewport's raw address, so viewport is declared first and destroyed after
// it. The recorded callbacks hold this, so an instance must stay where it was built.
struct Buttons {
    engine::Viewport viewport;
    std::shared_ptr<engine::Layer> layer = std::make_shared<engine::Layer>();
    std::shared_ptr<Skeleton> skeleton;
    std::vector<std::string> calls;

    // Without withOver the "over" slot still lies above "a" and spans x 95 to 145, so it covers
    // (100, 100) too. Having no actions, it lets the touch through to "a".
    explicit Buttons(bool withOver = false, bool withAll = false) {
        viewport.setSize(1024, H);
        viewport.setScale(1024, H);
        layer->setViewport(&viewport);
        skeleton = std::make_shared<Skeleton>(SkeletonJson(std::make_shared<TestLoader>()).readSkeletonData(BUTTONS));
        skeleton->flipY = true;
        skeleton->options.actions["a"] = record("a");
        skeleton->options.actions["b"] = record("b");
        if (withOver) skeleton->options.actions["over"] = record("over");
        if (withAll) skeleton->rootTarget.actions = record("all");
        skeleton->addToLayer(layer);
        skeleton->updateWorldTransform();
    }

    // Captures the name by value, as the argument may be gone by the time a touch arrives; the log
    // is reached through this.
    Actions record(const std::string& name) {
        Actions actions;
        actions.touchDown = [this, name](const auto&) { calls.push_back(name + ".down"); };
        actions.touchUp = [this, name](const auto&) { calls.push_back(name + ".up"); };
        actions.touchUpInside = [this, name](const auto&) { calls.push_back(name + ".upInside"); };
        actions.touchMoved = [this, name](const auto&) { calls.push_back(name + ".moved"); };
        return actions;
    }

    // Overwrites whatever type and position the touch was constructed with, so between calls only
    // the object's identity carries over.
    bool send(const std::shared_ptr<FakeTouch>& touch, int type, engine::Vec2 at) {
        touch->type = type;
        touch->at = at;
        return skeleton->handleTouch(touch);
    }
};

using V = std::vector<std::string>;
using T = engine::TouchInfo;

}  // namespace

// The finger moves to (110, 95), still inside "a", which spans x 75 to 125 and y 75 to 125. On
// release the inside callback comes before the plain up.
TEST(SkeletonTouch, DownAndUpOnTheSameButtonIsATap) {
    Buttons buttons;
    auto finger = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(100, 100));
    EXPECT_TRUE(buttons.send(finger, T::TOUCH_DOWN, wnd(100, 100)));
    EXPECT_TRUE(buttons.send(finger, T::TOUCH_MOVE, wnd(110, 95)));
    EXPECT_TRUE(buttons.send(finger, T::TOUCH_UP, wnd(110, 95)));
    EXPECT_EQ(buttons.calls, (V{"a.down", "a.moved", "a.upInside", "a.up"}));
    // The drawable goes on holding the touch after the release.
    EXPECT_EQ(buttons.skeleton->propsBySlot.at("a")->touchDown, finger);
}

// Release goes to the drawable under the finger at that moment. "b" never saw this touch go down,
// so it gets no upInside, and "a" is not told of the release.
TEST(SkeletonTouch, DownOnOneButtonAndUpOnAnotherFiresOnlyDownAndUp) {
    Buttons buttons;
    auto finger = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(100, 100));
    buttons.send(finger, T::TOUCH_DOWN, wnd(100, 100));
    buttons.send(finger, T::TOUCH_UP, wnd(200, 100));
    EXPECT_EQ(buttons.calls, (V{"a.down", "b.up"}));
}

// Both touches have the same position, yet the second is another object, so the release counts as
// a plain up.
TEST(SkeletonTouch, UpInsideNeedsTheVerySameTouchRecord) {
    Buttons buttons;
    auto first = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(100, 100));
    auto second = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(100, 100));
    buttons.send(first, T::TOUCH_DOWN, wnd(100, 100));
    buttons.send(second, T::TOUCH_UP, wnd(100, 100));
    EXPECT_EQ(buttons.calls, (V{"a.down", "a.up"}));
}

TEST(SkeletonTouch, NothingUnderTheFingerIsNotHandled) {
    Buttons buttons;
    auto finger = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(100, 100));
    buttons.send(finger, T::TOUCH_DOWN, wnd(100, 100));
    // Nothing lies at (600, 600), so the release is lost even for the button that was pressed.
    EXPECT_FALSE(buttons.send(finger, T::TOUCH_UP, wnd(600, 600)));
    // This point does hit "plain", but neither it nor the whole skeleton has actions here.
    EXPECT_FALSE(buttons.send(finger, T::TOUCH_DOWN, wnd(300, 100)));
    EXPECT_EQ(buttons.calls, (V{"a.down"}));
}

// The return value says the touch was taken, although none of the four callbacks runs.
TEST(SkeletonTouch, CancelIsConsumedButCallsNothing) {
    Buttons buttons;
    auto finger = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(200, 100));
    EXPECT_TRUE(buttons.send(finger, T::TOUCH_CANCEL, wnd(200, 100)));
    EXPECT_TRUE(buttons.calls.empty());
}

// x = 110 lies in both "a" (75 to 125) and "over" (95 to 145). propsAtPoint lists the topmost
// first, and one button alone gets the call.
TEST(SkeletonTouch, OfOverlappingButtonsOnlyTheTopmostReceivesTheTouch) {
    Buttons buttons(true);
    auto finger = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(110, 100));
    auto under = buttons.skeleton->propsAtPoint(wnd(110, 100));
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0], buttons.skeleton->propsBySlot.at("over"));
    EXPECT_TRUE(buttons.send(finger, T::TOUCH_DOWN, wnd(110, 100)));
    EXPECT_EQ(buttons.calls, (V{"over.down"}));
}

TEST(SkeletonTouch, HiddenDrawablesAreNotUnderTheFinger) {
    Buttons buttons;
    buttons.skeleton->findSlot("a")->a = 0;
    buttons.skeleton->updateWorldTransform();
    auto finger = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(100, 100));
    // "over" also covers this point but has no actions, so with "a" hidden nobody takes the touch.
    EXPECT_FALSE(buttons.send(finger, T::TOUCH_DOWN, wnd(100, 100)));
}

// "plain" has no callbacks of its own, so its touches go to rootTarget, which recognises a tap
// just as a slot does: (305, 100) is still on the drawable.
TEST(SkeletonTouch, WholeSkeletonActionsTakeTouchesOnAnyDrawableWithoutActions) {
    Buttons buttons(false, true);
    auto finger = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(300, 100));
    EXPECT_TRUE(buttons.send(finger, T::TOUCH_DOWN, wnd(300, 100)));
    EXPECT_TRUE(buttons.send(finger, T::TOUCH_UP, wnd(305, 100)));
    // A drawable with its own actions comes first; empty space reaches nobody.
    EXPECT_TRUE(buttons.send(finger, T::TOUCH_DOWN, wnd(200, 100)));
    EXPECT_FALSE(buttons.send(finger, T::TOUCH_UP, wnd(700, 300)));
    EXPECT_EQ(buttons.calls, (V{"all.down", "all.upInside", "all.up", "b.down"}));
}

// Puts a second, identical skeleton into the same layer, so two "b" drawables share the point. The
// layer reports both, while propsAtPoint keeps those of its own skeleton.
TEST(SkeletonTouch, OnlyThisSkeletonsDrawablesCount) {
    Buttons buttons;
    Buttons stranger;
    stranger.skeleton->addToLayer(buttons.layer);
    stranger.skeleton->prop->setLoc(0, 0);
    auto under = buttons.skeleton->propsAtPoint(wnd(200, 100));
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0], buttons.skeleton->propsBySlot.at("b"));
    EXPECT_EQ(buttons.layer->propsAt(buttons.layer->wndToWorld(wnd(200, 100))).size(), 2u);
}

// With the root at (500, 300), button "a" moves from (100, 100) to (600, 400) and its old place is
// empty. The move needs no further updateWorldTransform.
TEST(SkeletonTouch, TheRootNodeMovesTheButtons) {
    Buttons buttons;
    buttons.skeleton->prop->setLoc(500, 300);
    auto finger = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(600, 400));
    EXPECT_TRUE(buttons.send(finger, T::TOUCH_DOWN, wnd(600, 400)));
    EXPECT_FALSE(buttons.send(finger, T::TOUCH_DOWN, wnd(100, 100)));
    EXPECT_EQ(buttons.calls, (V{"a.down"}));
}

// Calls handlePropTouch directly, past the hit test, to show that a slot and the root target both
// answer false when they have no actions.
TEST(SkeletonTouch, ATargetWithoutActionsIsNotHandled) {
    Buttons buttons;
    auto finger = std::make_shared<FakeTouch>(T::TOUCH_DOWN, wnd(300, 100));
    EXPECT_FALSE(buttons.skeleton->handlePropTouch(*buttons.skeleton->propsBySlot.at("plain"), finger));
    EXPECT_FALSE(buttons.skeleton->handlePropTouch(buttons.skeleton->rootTarget, finger));
}
