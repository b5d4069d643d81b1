/*
 * Runs the bundle generator as a separate program and checks what it writes: the same bytes from
 * two runs, the shape of the loading pictures, a transparent default texture and a font copied at
 * full length. The fixture sets the screen size and loads the config once, before its tests take
 * paths from it. Those tests share the folder named by SKI_TEST_BUNDLE, which must already be
 * filled and which they only read; the command-line test needs neither.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "config/Config.h"
#include "config/Screen.h"
#include "tools/bundlegen/BasicAssets.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

Files readTree(const fs::path& root) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Keys are relative to the root with forward slashes, so trees under different roots
        // compare by name: root/a/b.png becomes a/b.png.
        files[fs::relative(entry.path(), root).generic_string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

// The bundle the build generated (with the generator's default two threads) serves the tests
// that only read a bundle; generating it again, once per test, was most of their time.
class GeneratorRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setScreenSize(1024, 768);
        loadConfigModule();
    }
    static const fs::path& built() {
        static const fs::path path = SKI_TEST_BUNDLE;
        return path;
    }
};

TEST_F(GeneratorRun, TwoRunsWriteTheSameBytes) {
    // A run on one thread against the build's on two, so finishing order cannot leak into the output.
    const fs::path base = fs::temp_directory_path() / ("bundlegen_run_" + std::to_string(::getpid()));
    // Files left here by an earlier process with the same id would be counted as this run's
    // output.
    fs::remove_all(base);
    std::string command =
        std::string("\"") + SKI_BUNDLEGEN_EXE + "\" --out \"" + (base / "one").string() + "\" --threads 1 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Files one = readTree(base / "one");
    Files two = readTree(built());
    fs::remove_all(base);
    ASSERT_FALSE(one.empty());
    // Equal counts, plus each path of one found in two, mean that both trees hold the same set of
    // files.
    ASSERT_EQ(one.size(), two.size());
    for (const auto& [path, bytes] : one) {
        ASSERT_TRUE(two.count(path)) << path;
        EXPECT_TRUE(two[path] == bytes) << path << " differs between runs";
    }
}

TEST_F(GeneratorRun, LoadingPicturesAlignAndCoverTheDesktopScreen) {
    int sizes[2][2];
    const std::string files[] = {config.game.loading.image0, config.game.loading.image1};
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* picture = IMG_Load((built() / files[i]).c_str());
        ASSERT_NE(picture, nullptr) << files[i] << ": " << IMG_GetError();
        sizes[i][0] = picture->w;
        sizes[i][1] = picture->h;
        SDL_FreeSurface(picture);
    }
    EXPECT_EQ(sizes[0][0], sizes[1][0]);
    EXPECT_EQ(sizes[0][1], sizes[1][1]);
    EXPECT_GE(sizes[0][0], 1024);
    // The pictures keep the 2726.4 : 2044.8 (4 : 3) shape of their design size.
    EXPECT_EQ(sizes[0][0] * 3, sizes[0][1] * 4);
}

TEST_F(GeneratorRun, DefaultTextureIsTransparentAndFontIsCopiedWhole) {
    SDL_Surface* empty = IMG_Load((built() / config.default_texture).c_str());
    ASSERT_NE(empty, nullptr);
    // RGBA32 orders the bytes red, green, blue, alpha on every machine, so byte 3 of a pixel is
    // its alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(empty, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    for (int i = 0; i < rgba->w * rgba->h; ++i) EXPECT_EQ(px[i * 4 + 3], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(empty);

    const fs::path font = built() / config.fonts.default_;
    // Only the lengths are compared. The font must be installed at this path, since file_size
    // throws for a missing file.
    EXPECT_EQ(fs::file_size(font), fs::file_size("/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf"));
    EXPECT_TRUE(fs::exists(font.parent_path() / bundlegen::BasicAssets::FONT_LICENCE));
}

TEST(GeneratorCommandLine, FailsWithoutAnOutputFolder) {
    std::string command = std::string("\"") + SKI_BUNDLEGEN_EXE + "\" > /dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
}

}  // namespace
