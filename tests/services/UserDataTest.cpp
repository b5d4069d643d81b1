#include "services/UserData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/Sha1.h"
#include "tests/services/FileSteps.h"
#include "tests/services/SaveFixture.h"

namespace {

using Step = engine::files::Step;

const std::string JSON = "playerdata.json";
const std::string HASH = "playerdata.json.hash";
const std::string BACKUP_JSON = "playerdata.json.backup";
const std::string BACKUP_HASH = "playerdata.json.backup.hash";

const std::string TEXT_A = R"({"balance":1500,"sounds":false,"ftue":["FtueBear"]})";
const std::string TEXT_B = R"({"balance":700,"music":false})";
const std::string TEXT_C = R"({"balance":950,"upgrades":["magnet_2"]})";

// The console lines as printed, one line end after each.
std::string printed(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// A text nested `depth` containers deep: the record, one key of it holding arrays.
std::string nested(int depth, const std::string& key = "deep") {
    return R"({"balance":777,")" + key + "\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

}  // namespace

struct UserDataTest : SaveFixture {
    // The correct hash file content, computed here from the rule rather than by UserData.
    static std::string goodHash(const std::string& text) { return engine::sha1Hex(text + config.salt); }

    void clear() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void writePair(const std::string& json, const std::string& text) {
        writeFile(json, text);
        writeFile(json + ".hash", goodHash(text));
    }

    // Loads a fresh UserData and returns what it printed.
    std::string load(engine::Json& record) {
        UserData data(JSON);
        ::testing::internal::CaptureStderr();
        data.load();
        auto out = ::testing::internal::GetCapturedStderr();
        record = data.get();
        return out;
    }
    engine::Json loaded() {
        engine::Json record;
        load(record);
        return record;
    }

    // The records of the pairs on disk whose text matches its digest.
    std::vector<std::string> wholePairs() const {
        std::vector<std::string> out;
        for (const std::string& name : {JSON, BACKUP_JSON}) {
            auto text = readFile(name), hash = readFile(name + ".hash");
            if (text && hash && *hash == goodHash(*text)) out.push_back(*text);
        }
        return out;
    }
};

TEST_F(UserDataTest, HashCases) {
    const std::string edited = R"({"balance":9500,"sounds":false,"ftue":["FtueBear"]})";
    const std::string hashA = goodHash(TEXT_A), hashB = goodHash(TEXT_B), hashEdited = goodHash(edited);
    std::string upperA = hashA;
    for (char& c : upperA) c = static_cast<char>(std::toupper(c));
    const auto mismatch = [](const std::string& stored, const std::string& expected) {
        return "Hash mismatch in userData: " + stored + " vs " + expected;
    };
    const std::string passed = "Hash check passed", restored = "Restoring userData from its backup";
    const std::string notObject = "Damaged userData: not a JSON object";
    struct Case {
        const char* name;
        std::optional<std::string> json, hash, backupJson, backupHash;
        bool debug;
        std::optional<std::string> loaded;  // the record's text, or none for an empty record
        std::vector<std::string> printed;
    };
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
        // A save that stopped after its backup pair: the backup is the newer record.
        {"whole pair and a whole backup that differs", TEXT_A, hashA, TEXT_B, hashB, false, TEXT_B, {passed, restored}},
        {"whole pair and its own backup", TEXT_A, hashA, TEXT_A, hashA, false, TEXT_A, {passed}},
        {"whole pair and a tampered backup", TEXT_A, hashA, edited, hashB, false, TEXT_A, {passed}},
        // Text that matches its digest but is no record: crafted, as the game writes none.
        {"checked text that is not json", "nil", goodHash("nil"), {}, {}, false, {}, {passed, notObject}},
        {"checked list, tampered backup", "[1,2]", goodHash("[1,2]"), edited, hashB, false, {}, {passed, notObject}},
        {"debug loads an edited file", edited, hashA, TEXT_B, hashB, true, edited, {passed}},
        {"debug loads json without hash", TEXT_A, {}, {}, {}, true, TEXT_A, {passed}},
        {"debug with only a hash", {}, hashA, {}, {}, true, {}, {passed, "Couldnt read, creating new userData"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        if (c.json) writeFile(JSON, *c.json);
        if (c.hash) writeFile(HASH, *c.hash);
        if (c.backupJson) writeFile(BACKUP_JSON, *c.backupJson);
        if (c.backupHash) writeFile(BACKUP_HASH, *c.backupHash);
        DEBUG = c.debug;
        engine::Json record;
        EXPECT_EQ(load(record), printed(c.printed));
        EXPECT_EQ(record, c.loaded ? engine::Json::parse(*c.loaded) : engine::Json::object());
        // Loading leaves the files as they are, but for a restored backup, which becomes the
        // current pair too.
        const bool restoring = c.printed.back() == restored;
        EXPECT_EQ(readFile(JSON), restoring ? c.backupJson : c.json);
        EXPECT_EQ(readFile(HASH), restoring ? c.backupHash : c.hash);
        EXPECT_EQ(readFile(BACKUP_JSON), c.backupJson);
        EXPECT_EQ(readFile(BACKUP_HASH), c.backupHash);
    }
}

TEST_F(UserDataTest, CheckedTextThatIsNotAnObjectStopsInDebug) {
    DEBUG = true;  // the digest is not enforced, so a hand-edited file reaches decoding
    for (const std::string text : {"", "{\"balance\":", "[1,2]", "42", "nil"}) {
        SCOPED_TRACE(text);
        writeFile(JSON, text);
        UserData data(JSON);
        ::testing::internal::CaptureStderr();
        try {
            data.load();
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "UserData:load() bad json");
        }
        ::testing::internal::GetCapturedStderr();
    }
}

// A file with a matching digest and a value 60 000 levels deep once overflowed the stack on
// the first save, on every start. Deeper than the record's bound is a damaged file.
TEST_F(UserDataTest, DeeplyNestedTextIsADamagedFile) {
    const std::string deep = nested(60000), limit = nested(UserData::MAX_DEPTH, "edge"),
                      over = nested(UserData::MAX_DEPTH + 1);
    const std::string damaged = "Damaged userData: nested deeper than 16", passed = "Hash check passed",
                      restored = "Restoring userData from its backup";
    struct Case {
        const char* name;
        std::string current;
        std::optional<std::string> backup;
        bool debug;
        std::optional<std::string> loaded;
        std::vector<std::string> printed;
    } cases[] = {
        {"60 000 deep, no backup", deep, {}, false, {}, {passed, damaged}},
        {"60 000 deep, an earlier backup", deep, TEXT_B, false, TEXT_B, {passed, restored}},
        {"60 000 deep backup, good pair", TEXT_A, deep, false, TEXT_A, {passed, damaged}},
        {"60 000 deep in both pairs", deep, deep, false, {}, {passed, damaged}},
        {"60 000 deep in a debug build", deep, {}, true, {}, {passed, damaged}},
        {"one level too deep", over, {}, false, {}, {passed, damaged}},
        {"as deep as allowed", limit, {}, false, limit, {passed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        DEBUG = c.debug;
        writePair(JSON, c.current);
        if (c.backup) writePair(BACKUP_JSON, *c.backup);
        UserData data(JSON);
        ::testing::internal::CaptureStderr();
        data.load();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), printed(c.printed));
        EXPECT_EQ(data.get(), c.loaded ? engine::Json::parse(*c.loaded) : engine::Json::object());
        // The next save writes what was kept, and it loads back.
        data.get()["balance"] = 5;
        EXPECT_TRUE(data.save());
        EXPECT_EQ(loaded(), data.get());
    }
}

TEST_F(UserDataTest, SaveWritesTheTextAndItsSaltedDigest) {
    UserData data(JSON);
    data.set(engine::Json::parse(R"({"balance":0,"sounds":false,"ftue":[],"best_meters":812.25,)"
                                 R"("achData":{"progress":{"start":3},"achievements":{"gold":100}},"extra":"kept"})"));
    FileSteps steps;
    EXPECT_TRUE(data.save());
    auto text = readFile(JSON);
    ASSERT_TRUE(text);
    EXPECT_EQ(engine::Json::parse(*text), data.get());
    EXPECT_EQ(readFile(HASH), goodHash(*text));
    EXPECT_EQ(readFile(HASH)->size(), 40u);
    // The backup pair holds the same record and is written first, each file renamed into place.
    EXPECT_EQ(readFile(BACKUP_JSON), text);
    EXPECT_EQ(readFile(BACKUP_HASH), readFile(HASH));
    EXPECT_EQ(steps.named(Step::RENAME), (std::vector<std::string>{BACKUP_JSON, BACKUP_HASH, JSON, HASH}));
    for (const std::string& name : {JSON, HASH, BACKUP_JSON, BACKUP_HASH})
        EXPECT_FALSE(std::filesystem::exists(path(name + ".tmp"))) << name;

    engine::Json record;
    EXPECT_EQ(load(record), "Hash check passed\n");
    EXPECT_EQ(record, data.get());
    EXPECT_FALSE(record["sounds"].get<bool>());
    EXPECT_EQ(record["extra"], "kept");
}

// Each session loads, changes the record and saves it; a crash kills a session before one of
// its writes' steps (a temporary file's write, or the rename that puts it in place). Whatever
// two sessions were killed at, the next load finds the newest record that a whole pair held.
TEST_F(UserDataTest, KillTableAcrossTwoSessions) {
    struct Kill {
        Step step;
        std::string file;    // as the step names it: the temporary file for a write
        int occurrence = 1;  // the n-th time the session takes this step on this file
    };
    const auto write = [](const std::string& name, int n = 1) { return Kill{Step::WRITE, name + ".tmp", n}; };
    const auto rename = [](const std::string& name, int n = 1) { return Kill{Step::RENAME, name, n}; };
    struct Case {
        std::optional<Kill> first, second;  // none: the session ends normally
        std::string loaded;
    };
    // The second session restores the backup of a first one killed in the current pair's
    // renames, so the current pair's steps come twice in it: restoring, then saving.
    const Case cases[] = {
        {{}, {}, TEXT_C},
        // Two crashes in a row: the second between the backup pair's renames.
        {write(BACKUP_JSON), write(BACKUP_HASH), TEXT_A},
        {rename(BACKUP_JSON), write(BACKUP_HASH), TEXT_A},
        {write(BACKUP_HASH), write(BACKUP_HASH), TEXT_A},
        {rename(BACKUP_HASH), write(BACKUP_HASH), TEXT_A},
        {write(JSON), write(BACKUP_HASH), TEXT_B},
        {rename(JSON), write(BACKUP_HASH), TEXT_B},
        {write(HASH), write(BACKUP_HASH), TEXT_B},
        {rename(HASH), write(BACKUP_HASH), TEXT_B},
        {rename(HASH), rename(BACKUP_HASH), TEXT_B},
        // The first session killed between the current pair's renames; the second killed
        // while it restores, then at each step of its save.
        {rename(HASH), write(JSON), TEXT_B},
        {rename(HASH), rename(JSON), TEXT_B},
        {rename(HASH), write(HASH), TEXT_B},
        {rename(HASH), rename(HASH), TEXT_B},
        {rename(HASH), write(BACKUP_JSON), TEXT_B},
        {rename(HASH), rename(BACKUP_JSON), TEXT_B},
        {rename(HASH), write(JSON, 2), TEXT_C},
        {rename(HASH), rename(JSON, 2), TEXT_C},
        {rename(HASH), write(HASH, 2), TEXT_C},
        {rename(HASH), rename(HASH, 2), TEXT_C},
        {rename(HASH), {}, TEXT_C},
        // One crash only.
        {rename(BACKUP_HASH), {}, TEXT_C},
        {{}, rename(JSON), TEXT_C},
        {{}, rename(BACKUP_JSON), TEXT_B},
    };
    const auto name = [](const std::optional<Kill>& k) {
        if (!k) return std::string("none");
        return std::string(k->step == Step::WRITE ? "write " : "rename ") + k->file + " #" +
               std::to_string(k->occurrence);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.first) + ", then " + name(c.second));
        clear();
        UserData earlier(JSON);
        earlier.set(engine::Json::parse(TEXT_A));
        ASSERT_TRUE(earlier.save());
        // One session; true when it was killed.
        const auto session = [&](const std::optional<Kill>& kill, const std::string& text) {
            int reached = 0;
            FileSteps steps([&](int index, const FileSteps::Seen& seen) {
                // Whatever moment a crash picks, one pair on disk is whole.
                EXPECT_FALSE(wholePairs().empty()) << "before step " << index;
                if (kill && seen.step == kill->step && seen.file == kill->file && ++reached == kill->occurrence)
                    throw FileSteps::Crash{};
                return 0;
            });
            bool killed = false;
            ::testing::internal::CaptureStderr();
            try {
                UserData data(JSON);
                data.load();
                data.set(engine::Json::parse(text));
                data.save();
            } catch (const FileSteps::Crash&) {
                killed = true;
            }
            ::testing::internal::GetCapturedStderr();
            EXPECT_FALSE(wholePairs().empty());
            return killed;
        };
        EXPECT_EQ(session(c.first, TEXT_B), c.first.has_value());
        EXPECT_EQ(session(c.second, TEXT_C), c.second.has_value());
        EXPECT_EQ(loaded(), engine::Json::parse(c.loaded));
    }
}

// A full disk or a folder the game may not write: the save fails at that step, says why once
// for a run of failures, leaves the files with the newest whole record, and the next save that
// the disk takes writes both pairs again.
TEST_F(UserDataTest, FailedWritesKeepTheNewestWholeRecordAndSayWhyOnce) {
    struct Case {
        Step step;
        std::string file;
        int error;
        bool backupWritten;  // the failing saves still completed their backup pair
        std::string line;
    } cases[] = {
        {Step::OPEN, BACKUP_JSON + ".tmp", EACCES, false, "open " + path(BACKUP_JSON + ".tmp") + ": Permission denied"},
        {Step::WRITE, BACKUP_JSON + ".tmp", ENOSPC, false,
         "write " + path(BACKUP_JSON + ".tmp") + ": No space left on device"},
        {Step::SYNC, BACKUP_HASH + ".tmp", EIO, false, "sync " + path(BACKUP_HASH + ".tmp") + ": Input/output error"},
        {Step::CLOSE, BACKUP_HASH + ".tmp", EDQUOT, false,
         "close " + path(BACKUP_HASH + ".tmp") + ": Disk quota exceeded"},
        {Step::RENAME, BACKUP_HASH, EROFS, false, "rename " + path(BACKUP_HASH) + ": Read-only file system"},
        {Step::WRITE, JSON + ".tmp", ENOSPC, true, "write " + path(JSON + ".tmp") + ": No space left on device"},
        {Step::RENAME, HASH, EACCES, true, "rename " + path(HASH) + ": Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clear();
        UserData data(JSON);
        data.set(engine::Json::parse(TEXT_A));
        ASSERT_TRUE(data.save());
        bool full = true;
        FileSteps steps([&](int, const FileSteps::Seen& seen) {
            return full && seen.step == c.step && seen.file == c.file ? c.error : 0;
        });
        ::testing::internal::CaptureStderr();
        data.set(engine::Json::parse(TEXT_B));
        EXPECT_FALSE(data.save());
        data.get()["balance"] = 701;
        EXPECT_FALSE(data.save());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), printed({"Couldnt save userData: " + c.line}));
        EXPECT_EQ(data.get()["balance"], 701);  // play goes on with the record in memory
        EXPECT_FALSE(wholePairs().empty());
        for (const std::string& name : {JSON, HASH, BACKUP_JSON, BACKUP_HASH})
            EXPECT_FALSE(std::filesystem::exists(path(name + ".tmp"))) << name;
        EXPECT_EQ(loaded(), c.backupWritten ? data.get() : engine::Json::parse(TEXT_A));

        // Room again: the next save writes both pairs; a later failure is reported anew.
        full = false;
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(data.save());
        full = true;
        EXPECT_FALSE(data.save());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), printed({"Couldnt save userData: " + c.line}));
        EXPECT_EQ(loaded()["balance"], 701);
    }
}

TEST_F(UserDataTest, AMissingFolderIsReportedAndLosesNothingInMemory) {
    config.client.documents_path = (dir / "gone").string() + "/";
    UserData data(JSON);
    data.set(engine::Json::parse(TEXT_A));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(data.save());
    EXPECT_FALSE(data.save());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              printed({"Couldnt save userData: open " + (dir / "gone" / BACKUP_JSON).string() +
                       ".tmp: No such file or directory"}));
    EXPECT_EQ(data.get(), engine::Json::parse(TEXT_A));
}
