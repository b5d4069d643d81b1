#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/Config.h"
#include "engine/io/Files.h"

// Every pixel of a page is texture memory for as long as the atlas is resident: the frames,
// with the gap the packer keeps round each, fill at least four fifths of every page the game
// lists.
TEST(AtlasPages, FramesFillFourFifthsOfEveryPage) {
    loadConfigModule();
    constexpr int GAP = 4;  // the extruded edge on both sides and the padding
    size_t pages = 0;
    for (const auto& atlas : config.atlases) {
        auto text = engine::files::read(std::string(SKI_TEST_BUNDLE) + atlas.path);
        ASSERT_TRUE(text) << atlas.path;
        auto description = nlohmann::json::parse(*text);
        const auto& size = description.at("meta").at("size");
        double page = size.at("w").get<double>() * size.at("h").get<double>();
        double used = 0;
        for (const auto& [name, frame] : description.at("frames").items()) {
            const auto& r = frame.at("frame");
            used += (r.at("w").get<double>() + GAP) * (r.at("h").get<double>() + GAP);
        }
        EXPECT_GE(used / page, 0.8) << atlas.path << " is " << size.at("w") << " by " << size.at("h");
        ++pages;
    }
    EXPECT_EQ(pages, config.atlases.size());
    EXPECT_GT(pages, 30u);
}
