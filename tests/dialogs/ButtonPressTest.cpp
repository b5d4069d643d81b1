#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/scene/Prop.h"
#include "game/Menu.h"
#include "skeleton/Skeleton.h"
#include "tests/dialogs/DialogFixture.h"

namespace {

struct ButtonPressTest : DialogFixture {
    // A button of the menu or of a screen, brought up and waited for until it has come in.
    struct Button {
        std::string name;
        std::function<void(ButtonPressTest&)> bringUp;
        std::function<engine::Vec2(ButtonPressTest&)> point;
        std::string zoomed;  // a slot of the button's group that grows while pressed
        std::function<spine::SlotDrawable*(ButtonPressTest&)> drawable;
    };
    static std::vector<Button> buttons() {
        return {
            {"menu credits", [](ButtonPressTest& t) { t.frames(150); },
             [](ButtonPressTest& t) { return *t.gc().menu()->slotCentre("credits_btn"); }, "credits_btn",
             [](ButtonPressTest& t) { return t.gc().menu()->buttonsSkeleton()->propsBySlot.at("credits_btn").get(); }},
            {"pause screen home",
             [](ButtonPressTest& t) {
                 t.startRun(true);
                 t.gc().pause();
                 t.frames(60);
             },
             [](ButtonPressTest& t) { return t.slotPoint("batton_home"); }, "icon_home",
             [](ButtonPressTest& t) { return t.dc().currentDialog()->slotProp("icon_home").get(); }},
        };
    }
};

}  // namespace

// A press that slides off is let go one second after it, by the frames that second takes, however
// the device clock has stepped meanwhile: a window's frames come a little early or late.
TEST_F(ButtonPressTest, APressThatSlidesOffIsLetGoOneSecondAfterItWhateverTheDeviceClockDid) {
    struct Clock {
        const char* name;
        double step;
    };
    const double nominal = engine::Clock::NOMINAL_STEP;
    const Clock clocks[] = {{"nominal", nominal}, {"early", nominal - 1e-5}, {"late", nominal + 1e-5}};
    for (const Button& button : buttons())
        for (const Clock& clock : clocks) {
            SCOPED_TRACE(button.name + ", frames " + clock.name);
            TearDown();
            SetUp();
            button.bringUp(*this);
            game->engine().clock.setStepSource([step = clock.step](long long) { return step; });
            engine::Vec2 at = button.point(*this);
            touch(Touch::TOUCH_DOWN, at);
            touch(Touch::TOUCH_MOVE, {at.x, at.y + 300});
            touch(Touch::TOUCH_UP, {at.x, at.y + 300});
            frames(60 - 3 - 1);
            spine::SlotDrawable* zoomed = button.drawable(*this);
            ASSERT_NE(zoomed, nullptr) << button.zoomed;
            EXPECT_TRUE(zoomed->sclOverride) << "let go before the second was over";
            EXPECT_NEAR(zoomed->prop->scl().x, 1.2, 1e-9);
            // The check one second after the press, the unzoom, then the override is given back.
            frames(1 + 12 + 2);
            EXPECT_FALSE(zoomed->sclOverride) << "still pressed after the second";
            EXPECT_NEAR(zoomed->prop->scl().x, 1, 1e-9);
        }
}
