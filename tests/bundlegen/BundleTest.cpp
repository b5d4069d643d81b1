/*
 * Checks how a bundle is written to a folder and which paths it accepts. The commit test writes
 * two separate bundles to the same root in turn, so the second has to tell from what the first
 * left there which files to write, keep or delete. The fixture gives a test its own temporary
 * folder and clears it before and after.
 */
#include "tools/bundlegen/Bundle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace bundlegen {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class BundleCommit : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() /
                ("bundle_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // GoogleTest's seed is 0 unless tests are shuffled, so the folder name can repeat between
        // runs. Leftovers of an aborted run would change the commit counts.
        fs::remove_all(_root);
    }
    void TearDown() override { fs::remove_all(_root); }
    fs::path _root;
};

TEST_F(BundleCommit, WritesChangedFilesOnlyAndRemovesWhatItWroteBefore) {
    Bundle first;
    first.add("a.txt", std::string("one"));
    first.add("deep/dir/b.txt", std::string("two"));
    first.add("deep/c.txt", std::string("three"));
    EXPECT_EQ(first.commit(_root), 3u);
    // Somebody else's file in the same folder.
    std::ofstream(_root / "deep" / "mine.txt") << "keep";
    auto unchangedTime = fs::last_write_time(_root / "a.txt");

    Bundle second;
    second.add("a.txt", std::string("one"));
    second.add("deep/c.txt", std::string("THREE"));
    // Lets the clock move on, so that a needless rewrite of a.txt would show as a new write time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Only c.txt has new content; the deleted b.txt is not counted.
    EXPECT_EQ(second.commit(_root), 1u);

    EXPECT_EQ(readText(_root / "a.txt"), "one");
    EXPECT_EQ(fs::last_write_time(_root / "a.txt"), unchangedTime);
    EXPECT_EQ(readText(_root / "deep" / "c.txt"), "THREE");
    EXPECT_FALSE(fs::exists(_root / "deep" / "dir" / "b.txt"));
    EXPECT_FALSE(fs::exists(_root / "deep" / "dir"));  // emptied by the removal
    EXPECT_EQ(readText(_root / "deep" / "mine.txt"), "keep");
    for (const auto& entry : fs::recursive_directory_iterator(_root))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST(Bundle, RefusesPathsOutsideTheBundleAndDoubleClaims) {
    Bundle bundle;
    for (const char* bad : {"", "/etc/passwd", "../up.png", "a/../../b", "a\\b.png", Bundle::LEDGER})
        EXPECT_THROW(bundle.add(bad, std::string("x")), std::invalid_argument) << bad;
    bundle.add("sounds/click.ogg", std::string("x"));
    EXPECT_THROW(bundle.add("sounds/click.ogg", std::string("y")), std::logic_error);
    // The refused second claim leaves the first one's bytes in place.
    EXPECT_EQ(bundle.bytes("sounds/click.ogg"), std::vector<uint8_t>{'x'});
}

}  // namespace
}  // namespace bundlegen
