/*
 * Checks the small shared helpers: joining lists with gaps, merging maps, number and vector maths,
 * platform checks and file existence. The tests call free functions on literal input, so they need
 * no engine or fixture. The platform brand is state kept between calls, and the test that sets it
 * clears it at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "common/tools.h"

TEST(Tools, ArrayConcatStopsAtTheFirstGap) {
    using Arg = ConcatArg<int>;
    std::vector<Arg> args{std::vector<std::optional<int>>{1, 2}, 3, std::vector<std::optional<int>>{4}};
    EXPECT_EQ(arrayConcat<int>(args), (std::vector<int>{1, 2, 3, 4}));
    // A gap ends only the list it stands in: 7 is taken, 9 after the empty slot is dropped, and
    // the 5 that follows as its own argument is still added.
    std::vector<Arg> gap{std::vector<std::optional<int>>{7, std::nullopt, 9}, 5};
    EXPECT_EQ(arrayConcat<int>(gap), (std::vector<int>{7, 5}));
}

TEST(Tools, TableMergeLaterWinsAndSkipsNonMaps) {
    using M = std::map<std::string, int>;
    auto merged = tableMerge<std::string, int>({M{{"a", 1}}, std::nullopt, M{{"a", 2}, {"b", 3}}});
    EXPECT_EQ(merged, (M{{"a", 2}, {"b", 3}}));
}

TEST(Tools, ClampLerpAndGeometry) {
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-1, 0, 3), 0);
    EXPECT_EQ(clamp(2, 0, 3), 2);
    EXPECT_DOUBLE_EQ(lerp(0.25, 10, 20), 12.5);
    // The square root of 4 + 9 + 36 is 7; the direction below is (3, 4) divided by its length 5.
    EXPECT_DOUBLE_EQ(getLength(std::vector<double>{0, 0, 0}, std::vector<double>{2, 3, 6}), 7);
    auto dir = getDirection({1, 1}, {4, 5});
    EXPECT_DOUBLE_EQ(dir[0], 0.6);
    EXPECT_DOUBLE_EQ(dir[1], 0.8);
}

TEST(Tools, PlatformBrandChecksIgnoreCase) {
    struct Case {
        const char* brand;
        bool desktop, ios, android;
    } cases[] = {{"osx", true, false, false},     {"Windows", true, false, false}, {"IOS", false, true, false},
                 {"android", false, false, true}, {"Linux", true, false, false},   {"BeOS", false, false, false}};
    for (const auto& c : cases) {
        setOsBrand(std::string(c.brand));
        EXPECT_EQ(isDesktop(), c.desktop) << c.brand;
        EXPECT_EQ(isIOS(), c.ios) << c.brand;
        EXPECT_EQ(isAndroid(), c.android) << c.brand;
    }
    // The brand outlives the test, so it is cleared for whatever runs next in this process.
    setOsBrand(std::nullopt);
}

TEST(Tools, FileExistsNeverFails) {
    auto path = std::filesystem::temp_directory_path() / "ski_tools_exists.txt";
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(fileExists(path.string()));
    std::filesystem::remove(path);
    EXPECT_FALSE(fileExists(path.string()));
    EXPECT_FALSE(fileExists(""));
    EXPECT_FALSE(fileExists(std::filesystem::temp_directory_path().string() + "/no/such/dir/x"));
}
