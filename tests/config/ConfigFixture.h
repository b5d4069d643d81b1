#pragma once
#include <gtest/gtest.h>

#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/GameConstants.h"
#include "config/Screen.h"

// A fresh configuration on the desktop screen with every debug flag off; each test may change
// the screen or the flags and reload, and the next test starts clean again.
class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reload() {
        loadConfigModule();
        config.loadConfiguration("desktop");
    }

    static void reset() {
        DEBUG = false;
        PERFORMANCE_BOX = LOGGING = FAR_TRAVEL = FAST_FFWD = ALL_OBJECTS = false;
        PADDER_ZOOM = 0.8;
        TRACK_OBJ_ZOOM = 1;
        setPlatformDocumentsDirectory(std::nullopt);
        setScreenSize(1024, 768);
        reload();
    }
};
