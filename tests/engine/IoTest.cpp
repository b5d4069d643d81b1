/*
 * Checks the file helpers, the JSON parser and the SHA-1 hex function, each in a case of its own
 * with no state shared between them. Only the file case touches the disk, in a directory named
 * after the process id.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Sha1.h"

namespace fs = std::filesystem;

TEST(FilesTest, WriteReadRemove) {
    fs::path dir = fs::temp_directory_path() / ("ski_engine_files_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "playerdata.json").string();
    // The explicit length keeps the embedded zero byte; built from the literal alone, the string
    // would end after "a" and binary content would go untested.
    std::string bytes("a\0b\nc", 5);
    ASSERT_TRUE(engine::files::write(path, bytes));
    EXPECT_TRUE(engine::files::exists(path));
    EXPECT_EQ(engine::files::read(path), bytes);
    ASSERT_TRUE(engine::files::write(path, "second"));  // replaces, leaves no temporary behind
    EXPECT_EQ(engine::files::read(path), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(engine::files::remove(path));
    EXPECT_FALSE(engine::files::exists(path));
    EXPECT_FALSE(engine::files::read(path).has_value());
    EXPECT_FALSE(engine::files::remove(path));
    // The parent "no/such" does not exist, and write has to report that instead of creating it.
    EXPECT_FALSE(engine::files::write((dir / "no" / "such" / "dir").string(), "x"));
    fs::remove_all(dir);
}

TEST(JsonTest, ParsesOrNothingAndKeepsKeyOrder) {
    auto j = engine::parseJson(R"({"zeta": 1, "alpha": [true, null], "mid": {"x": 2.5}})");
    ASSERT_TRUE(j.has_value());
    // "zeta" stays ahead of "alpha", so keys come out as they were read, not sorted.
    EXPECT_EQ(j->dump(), R"({"zeta":1,"alpha":[true,null],"mid":{"x":2.5}})");
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1} trailing"}) {
        EXPECT_FALSE(engine::parseJson(bad).has_value()) << bad;
    }
}

TEST(Sha1Test, KnownDigests) {
    struct Case {
        std::string in, digest;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::sha1Hex(c.in), c.digest);
}
