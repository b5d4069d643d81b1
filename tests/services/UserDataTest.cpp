/*
 * Checks how UserData stores a player record as JSON text beside a SHA-1 of that text plus a salt,
 * with a second such pair as backup. Loading tries the current pair and turns to the backup if
 * that pair is absent or does not match. Saving writes the backup pair before the current one, so
 * that one of them is whole at any point where a save may stop. Failures are produced by handing
 * UserData a writer that throws or returns false. DEBUG turns the hash check off, and tests that
 * need it set it themselves.
 */
#include "services/UserData.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Sha1.h"
#include "tests/services/SaveFixture.h"

namespace {

const std::string JSON = "playerdata.json";
const std::string HASH = "playerdata.json.hash";
const std::string BACKUP_JSON = "playerdata.json.backup";
const std::string BACKUP_HASH = "playerdata.json.backup.hash";

const std::string TEXT_A = R"({"balance":1500,"sounds":false,"ftue":["FtueBear"]})";
const std::string TEXT_B = R"({"balance":700,"music":false})";

// The console lines as printed, one line end after each.
std::string printed(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

}  // namespace

struct UserDataTest : SaveFixture {
    // The correct hash file content, computed here from the rule rather than by UserData.
    static std::string goodHash(const std::string& text) { return engine::sha1Hex(text + config.salt); }

    // Loads a fresh UserData and returns what it printed.
    std::string load(engine::Json& record) {
        // A new object per load means the record can only come from the files, not from what an
        // earlier object still held.
        UserData data(JSON);
        ::testing::internal::CaptureStdout();
        data.load();
        auto out = ::testing::internal::GetCapturedStdout();
        // Copied out before the local UserData ends.
        record = data.get();
        return out;
    }
};

TEST_F(UserDataTest, HashCases) {
    // TEXT_A with 1500 turned into 9500: one byte differs and the length stays the same, so only
    // the digest can reveal it.
    const std::string edited = R"({"balance":9500,"sounds":false,"ftue":["FtueBear"]})";
    const std::string hashA = goodHash(TEXT_A), hashB = goodHash(TEXT_B), hashEdited = goodHash(edited);
    // The same digest with its hex letters in upper case. The comparison is exact, so this must
    // count as a mismatch.
    std::string upperA = hashA;
    for (char& c : upperA) c = static_cast<char>(std::toupper(c));
    // Builds the expected message. A missing file shows as "nil" on its side, and the stored text
    // is printed untrimmed, so a trailing line end appears in the output too.
    const auto mismatch = [](const std::string& stored, const std::string& expected) {
        return "Hash mismatch in userData: " + stored + " vs " + expected;
    };
    const std::string passed = "Hash check passed", restored = "Restoring userData from its backup";
    struct Case {
        const char* name;
        // An empty optional means that the file is not created, which differs from a file with no
        // content.
        std::optional<std::string> json, hash, backupJson, backupHash;
        bool debug;
        std::optional<std::string> loaded;  // the record's text, or none for an empty record
        std::vector<std::string> printed;
    };
    // With both current files absent the check passes, "nil" against "nil", and the backup is
    // still tried. A backup is used only if its own hash matches, and a rejected one prints
    // nothing: "tampered pair, tampered backup" expects just the first mismatch line. With debug
    // on, the check passes whatever is stored, so the edited text is loaded even though a good
    // backup exists.
    const Case cases[] = {
        {"first start", {}, {}, {}, {}, false, {}, {passed, "Couldnt read, creating new userData"}},
        {"good pair", TEXT_A, hashA, {}, {}, false, TEXT_A, {passed}},
        {"hash without json", {}, hashA, {}, {}, false, {}, {mismatch(hashA, "nil")}},
        {"json without hash", TEXT_A, {}, {}, {}, false, {}, {mismatch("nil", hashA)}},
        {"one byte changed", edited, hashA, {}, {}, false, {}, {mismatch(hashA, hashEdited)}},
        {"hash with a line end", TEXT_A, hashA + "\n", {}, {}, false, {}, {mismatch(hashA + "\n", hashA)}},
        {"upper-case hash", TEXT_A, upperA, {}, {}, false, {}, {mismatch(upperA, hashA)}},
        {"unsalted hash",
         TEXT_A,
         engine::sha1Hex(TEXT_A),
         {},
         {},
         false,
         {},
         {mismatch(engine::sha1Hex(TEXT_A), hashA)}},
        {"salt before the text",
         TEXT_A,
         engine::sha1Hex(config.salt + TEXT_A),
         {},
         {},
         false,
         {},
         {mismatch(engine::sha1Hex(config.salt + TEXT_A), hashA)}},
        {"tampered pair, good backup",
         edited,
         hashA,
         TEXT_B,
         hashB,
         false,
         TEXT_B,
         {mismatch(hashA, hashEdited), restored}},
        {"tampered pair, tampered backup", edited, hashA, edited, hashB, false, {}, {mismatch(hashA, hashEdited)}},
        {"tampered pair, backup without hash", edited, hashA, TEXT_B, {}, false, {}, {mismatch(hashA, hashEdited)}},
        {"only the backup pair", {}, {}, TEXT_B, hashB, false, TEXT_B, {passed, restored}},
        {"good pair wins over its backup", TEXT_A, hashA, TEXT_B, hashB, false, TEXT_A, {passed}},
        {"debug loads an edited file", edited, hashA, TEXT_B, hashB, true, edited, {passed}},
        {"debug loads json without hash", TEXT_A, {}, {}, {}, true, TEXT_A, {passed}},
        {"debug with only a hash", {}, hashA, {}, {}, true, {}, {passed, "Couldnt read, creating new userData"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty directory, otherwise a backup left by one row could rescue
        // the next.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (c.json) writeFile(JSON, *c.json);
        if (c.hash) writeFile(HASH, *c.hash);
        if (c.backupJson) writeFile(BACKUP_JSON, *c.backupJson);
        if (c.backupHash) writeFile(BACKUP_HASH, *c.backupHash);
        // DEBUG is shared state, so it is set for each row, to false as well as to true.
        DEBUG = c.debug;
        engine::Json record;
        // The whole output is compared, so an extra or missing line fails the row as well as a
        // wrong one.
        EXPECT_EQ(load(record), printed(c.printed));
        EXPECT_EQ(record, c.loaded ? engine::Json::parse(*c.loaded) : engine::Json::object());
        // Loading leaves the files as they are.
        EXPECT_EQ(readFile(JSON), c.json);
        // This covers the restored rows too: the record comes from the backup, but the mismatched
        // pair stays on disk until something saves.
        EXPECT_EQ(readFile(HASH), c.hash);
    }
}

TEST_F(UserDataTest, CheckedTextThatIsNotAnObjectStops) {
    DEBUG = true;  // the digest is not enforced, so a hand-edited file reaches decoding
    // An empty text, a cut-off object and "nil" are not JSON at all, while the array and the
    // number are valid JSON of the wrong kind. Both sorts must end in the same error.
    for (const std::string text : {"", "{\"balance\":", "[1,2]", "42", "nil"}) {
        SCOPED_TRACE(text);
        writeFile(JSON, text);
        UserData data(JSON);
        ::testing::internal::CaptureStdout();
        // The exception is caught inside the loop so that the capture started above is ended on
        // each pass. GoogleTest allows only one stdout capture at a time.
        try {
            data.load();
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "UserData:load() bad json");
        }
        ::testing::internal::GetCapturedStdout();
    }
}

TEST_F(UserDataTest, SaveWritesTheTextAndItsSaltedDigest) {
    UserData data(JSON);
    // Picks values that are easily lost on the way: zero, false, an empty list, a fraction, nested
    // objects and a key named "extra".
    data.set(engine::Json::parse(R"({"balance":0,"sounds":false,"ftue":[],"best_meters":812.25,)"
                                 R"("achData":{"progress":{"start":3},"achievements":{"gold":100}},"extra":"kept"})"));
    data.save();
    auto text = readFile(JSON);
    ASSERT_TRUE(text);
    // Compared as parsed values, since the key order and spacing of the written text are not part
    // of the rule.
    EXPECT_EQ(engine::Json::parse(*text), data.get());
    EXPECT_EQ(readFile(HASH), goodHash(*text));
    // A SHA-1 digest is 20 bytes, so 40 hex digits, and the exact size also rules out a line end.
    EXPECT_EQ(readFile(HASH)->size(), 40u);
    // The backup pair holds the same record.
    EXPECT_EQ(readFile(BACKUP_JSON), text);
    EXPECT_EQ(readFile(BACKUP_HASH), readFile(HASH));

    engine::Json loaded;
    EXPECT_EQ(load(loaded), "Hash check passed\n");
    EXPECT_EQ(loaded, data.get());
    // A stored false must come back as false and not be mistaken for a missing setting.
    EXPECT_FALSE(loaded["sounds"].get<bool>());
    EXPECT_EQ(loaded["extra"], "kept");
}

TEST_F(UserDataTest, CrashDuringASaveKeepsAConsistentRecord) {
    // The writer that dies after `allowed` whole files: the interrupted file is left as a
    // half-written temporary, as a crash inside the real write would leave it.
    struct Crash {};
    const auto crashingWriter = [](int allowed) {
        // The count lives inside the closure, hence mutable, and starts at 0 for each writer made.
        // With allowed = 2 the calls numbered 0 and 1 go through and the third throws.
        return [allowed, written = 0](const std::string& path, const std::string& data) mutable {
            if (written++ == allowed) {
                // Only the ".tmp" name receives the half text. The real file keeps its earlier
                // content or stays absent.
                std::ofstream(path + ".tmp", std::ios::binary) << data.substr(0, data.size() / 2);
                throw Crash{};
            }
            return engine::files::write(path, data);
        };
    };
    const engine::Json before = engine::Json::parse(TEXT_A), after = engine::Json::parse(TEXT_B);
    struct Case {
        bool earlierSave;
        int allowed;  // files written before the crash; a save writes four
        engine::Json loaded;
    };
    // After an earlier save, a crash at 1 spoils only the backup pair, and at 2 the backup is new
    // but the old current pair still matches, so both load the old record. At 3 the current pair
    // is half new and mismatched, so the new backup is used. On a first save there is no old pair:
    // one file is not enough to load anything, while two form a complete backup.
    const Case cases[] = {
        {true, 0, before},
        {true, 1, before},
        {true, 2, before},
        {true, 3, after},
        {true, 4, after},
        {false, 0, engine::Json::object()},
        {false, 1, engine::Json::object()},
        {false, 2, after},
        {false, 3, after},
        {false, 4, after},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.earlierSave ? "after a save" : "first save") + ", crash after " +
                     std::to_string(c.allowed));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // This save fills both pairs with the old record before the crashing one begins.
        if (c.earlierSave) {
            UserData first(JSON);
            first.set(before);
            first.save();
        }
        UserData crashing(JSON, crashingWriter(c.allowed));
        crashing.set(after);
        bool crashed = false;
        try {
            crashing.save();
        } catch (const Crash&) {
            crashed = true;
        }
        // With allowed = 4 a fifth write never comes, so that row is a complete save.
        EXPECT_EQ(crashed, c.allowed < 4);
        engine::Json loaded;
        load(loaded);
        EXPECT_EQ(loaded, c.loaded);
    }
}

TEST_F(UserDataTest, FailedWriteLeavesTheCurrentPairAlone) {
    UserData first(JSON);
    first.set(engine::Json::parse(TEXT_A));
    first.save();
    // A full disk: every write from the second on fails.
    int writes = 0;
    // Unlike the crash above, this writer reports failure by returning false, so save itself has
    // to look at the result and stop. Call 0 really writes, and call 1 fails without touching the
    // disk.
    UserData full(JSON, [&writes](const std::string& path, const std::string& data) {
        return writes++ == 0 && engine::files::write(path, data);
    });
    full.set(engine::Json::parse(TEXT_B));
    full.save();
    EXPECT_EQ(writes, 2);  // the current pair is not written over a broken backup
    EXPECT_EQ(readFile(JSON), TEXT_A);
    engine::Json loaded;
    // The backup's text is now new while its hash is old, but the current pair passes its check,
    // so the backup is not needed.
    EXPECT_EQ(load(loaded), "Hash check passed\n");
    EXPECT_EQ(loaded, engine::Json::parse(TEXT_A));
}
