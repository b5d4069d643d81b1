#include "tools/bundlegen/kit/StripPlacement.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "config/Config.h"
#include "config/Screen.h"

namespace bundlegen {
namespace {

TEST(StripPlacement, TurnsSceneHeightsIntoThePicturesRows) {
    setScreenSize(1024, 768);
    loadConfigModule();
    // The Colombian track tiles (3944, 698) centred 349 above the scene's bottom, the
    // forest's padding (2800, 704) centred 200 below it.
    const StripPlacement track("colombia-forest_16_track.png");
    EXPECT_DOUBLE_EQ(track.y(0), 698);
    EXPECT_DOUBLE_EQ(track.y(698), 0);
    EXPECT_DOUBLE_EQ(track.y(300), 398);
    const StripPlacement padding("colombia-forest_ipad_front_layer_0.png");
    EXPECT_DOUBLE_EQ(padding.y(0), 152);
    EXPECT_THROW(StripPlacement("colombia-forest_99_nothing.png"), std::invalid_argument);
}

}  // namespace
}  // namespace bundlegen
