#pragma once
#include <gtest/gtest.h>

#include <string>

#include "config/Config.h"
#include "game/DialogController.h"
#include "game/dialogs/Dialog.h"
#include "skeleton/Skeleton.h"
#include "tests/game/GameFixture.h"
#include "touches/Touch.h"
#include "touches/TouchController.h"

// A game that has finished loading, with helpers that press the slots of the current dialog
// through the real touch path.
struct DialogFixture : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
    }
    DialogController& dc() { return *gc().dialogController(); }

    void touch(int type, engine::Vec2 at, int id = 1) {
        game->touches().onTouch(type, id, at, 1);
        game->frame();
    }
    // The centre of the slot's first drawable on the current dialog; with no dialog up, a
    // failure of the test.
    engine::Vec2 slotPoint(const std::string& slot) {
        Dialog* dialog = dc().currentDialog();
        if (!dialog) {
            ADD_FAILURE() << "no dialog is up to press " << slot;
            return {};
        }
        auto centres = dialog->slotCentres(slot);
        EXPECT_FALSE(centres.empty()) << slot;
        return centres.empty() ? engine::Vec2{} : centres.front();
    }
    void tapSlot(const std::string& slot) {
        engine::Vec2 at = slotPoint(slot);
        touch(Touch::TOUCH_DOWN, at);
        touch(Touch::TOUCH_UP, at);
    }
    // Frames for a span of simulated seconds.
    void seconds(double s) { frames(static_cast<long long>(s * 60 + 0.5)); }
};
