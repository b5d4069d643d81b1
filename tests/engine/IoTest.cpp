/*
 * Checks the file, JSON and SHA-1 helpers on their results and on how they fail. The file tests
 * work in a temporary directory named after the process and follow a write through its steps, from
 * a temporary file to the rename over the target. The JSON tests tell malformed text from text
 * nested too deeply, and the digests are compared with known values.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Sha1.h"

namespace fs = std::filesystem;

TEST(FilesTest, WriteReadRemove) {
    fs::path dir = fs::temp_directory_path() / ("ski_engine_files_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "playerdata.json").string();
    // The length is given because a plain literal would end at the zero byte. The five bytes are
    // a, zero, b, newline and c.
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
    // Removing a file that is no longer there reports false, as does the write below into a
    // directory that does not exist.
    EXPECT_FALSE(engine::files::remove(path));
    std::string reason;
    EXPECT_FALSE(engine::files::write((dir / "no" / "such").string(), "x", &reason));
    // The reason names the step, the file it acted on and the system's message. Opening acts on
    // the temporary file, hence ".tmp".
    EXPECT_EQ(reason, "open " + (dir / "no" / "such").string() + ".tmp: No such file or directory");
    fs::remove_all(dir);
}

// A write that fails at any step leaves the old file as it was and no temporary beside it.
TEST(FilesTest, AFailedStepKeepsTheOldFile) {
    using Step = engine::files::Step;
    fs::path dir = fs::temp_directory_path() / ("ski_engine_steps_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "record").string();
    ASSERT_TRUE(engine::files::write(path, "old"));
    // Collects the steps the hook sees; the loop clears it for each failing step.
    std::vector<std::pair<Step, std::string>> seen;
    const std::pair<Step, std::string> steps[] = {{Step::OPEN, "open"},
                                                  {Step::WRITE, "write"},
                                                  {Step::SYNC, "sync"},
                                                  {Step::CLOSE, "close"},
                                                  {Step::RENAME, "rename"}};
    for (const auto& entry : steps) {
        // Named copies, not structured bindings: clang 14 cannot capture those in the hook.
        const Step failing = entry.first;
        const std::string& name = entry.second;
        SCOPED_TRACE(name);
        seen.clear();
        // The hook is called at each step. A nonzero return is taken as that step's error number,
        // and 0 lets the step go ahead.
        engine::files::setStepHook([&](Step step, const std::string& on) {
            seen.emplace_back(step, on);
            return step == failing ? ENOSPC : 0;
        });
        std::string reason;
        EXPECT_FALSE(engine::files::write(path, "new", &reason));
        // The hook captures locals by reference and stays set until replaced, so it is taken out
        // before they go and before the checks below.
        engine::files::setStepHook({});
        ASSERT_FALSE(seen.empty());
        // The write stops at the step that failed, so that step is the last one seen.
        EXPECT_EQ(seen.back().first, failing);
        // The file comes from the hook, since the rename is reported on the target and the earlier
        // steps on the temporary file.
        EXPECT_EQ(reason, name + " " + seen.back().second + ": No space left on device");
        EXPECT_EQ(engine::files::read(path), "old");
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
    // The steps of a whole write, in order, each on the file it acts on.
    seen.clear();
    engine::files::setStepHook([&](Step step, const std::string& on) {
        seen.emplace_back(step, on);
        return 0;
    });
    EXPECT_TRUE(engine::files::write(path, "new"));
    engine::files::setStepHook({});
    const std::string temp = path + ".tmp";
    EXPECT_EQ(
        seen,
        (std::vector<std::pair<Step, std::string>>{
            {Step::OPEN, temp}, {Step::WRITE, temp}, {Step::SYNC, temp}, {Step::CLOSE, temp}, {Step::RENAME, path}}));
    EXPECT_EQ(engine::files::read(path), "new");
    fs::remove_all(dir);
}

TEST(JsonTest, ParsesOrNothingAndKeepsKeyOrder) {
    // The bound of 2 is just enough: the outer object is one level, and the array and object
    // inside it are the second.
    auto j = engine::parseJson(R"({"zeta": 1, "alpha": [true, null], "mid": {"x": 2.5}})", 2);
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->dump(), R"({"zeta":1,"alpha":[true,null],"mid":{"x":2.5}})");
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1} trailing"}) {
        // Starts as true so that the check proves the parser clears it: malformed text is refused
        // without being called too deep.
        bool tooDeep = true;
        EXPECT_FALSE(engine::parseJson(bad, 16, &tooDeep).has_value()) << bad;
        EXPECT_FALSE(tooDeep) << bad;
    }
}

TEST(JsonTest, NestingBeyondTheBoundIsRefused) {
    // Builds text of a given depth around a 1 or an inner text: nest(2, '[', ']') gives [[1]], and
    // with braces {"k":{"k":1}}.
    const auto nest = [](int depth, char open, char close, const std::string& inner = "") {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open == '{' ? "{\"k\":" : std::string(1, open);
        text += inner.empty() ? "1" : inner;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    // The bound counts open arrays and objects together: 8 of one around 8 of the other fit in 16,
    // and 8 around 9 do not. A bare number has depth 0, and an enclosing object adds one to the 64
    // arrays inside it.
    struct Case {
        std::string text;
        int bound;
        bool parsed;
    } cases[] = {
        {"7", 0, true},
        {"[]", 0, false},
        {"[]", 1, true},
        {nest(16, '[', ']'), 16, true},
        {nest(17, '[', ']'), 16, false},
        {nest(16, '{', '}'), 16, true},
        {nest(17, '{', '}'), 16, false},
        {nest(8, '[', ']', nest(8, '{', '}')), 16, true},
        {nest(8, '[', ']', nest(9, '{', '}')), 16, false},
        // Deep in one member only, after a shallow one.
        {R"({"a":1,"b":)" + nest(64, '[', ']') + "}", 64, false},
        {R"({"a":1,"b":)" + nest(63, '[', ']') + "}", 64, true},
        // Far deeper than any stack allows to recurse through, and not even closed.
        {std::string(1'000'000, '['), 64, false},
        {nest(60000, '[', ']'), 64, false},
    };
    for (const Case& c : cases) {
        // The label is cut to 40 characters, as one case is a million brackets long.
        SCOPED_TRACE(c.text.substr(0, 40) + " within " + std::to_string(c.bound));
        bool tooDeep = false;
        auto j = engine::parseJson(c.text, c.bound, &tooDeep);
        EXPECT_EQ(j.has_value(), c.parsed);
        // Every refusal in this table is due to depth, so the flag is the opposite of success.
        EXPECT_EQ(tooDeep, !c.parsed);
        if (j) {
            // Within the bound the result must equal the unbounded parser's, which is reached only
            // for texts that were accepted.
            EXPECT_EQ(j->dump(), engine::Json::parse(c.text).dump());
        }
    }
}

TEST(Sha1Test, KnownDigests) {
    struct Case {
        std::string in, digest;
    };
    // The lengths reach different paths of the padding: nothing at all, short texts within one
    // 64-byte block, and a million bytes, which fill exactly 15625 blocks and push the padding
    // into one more.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::sha1Hex(c.in), c.digest);
}
