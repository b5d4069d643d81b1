/*
 * Checks when a saved player record is copied from an old folder into a new one, and when the copy
 * is refused. Records are made and read back through UserData, so the tests also cover whether a
 * copied record still loads. The helpers point the global config.client.documents_path at a folder
 * before using UserData, while adoptRecord is given both folders as arguments.
 */
#include "services/SaveFolder.h"

#include <cstdlib>
#include <filesystem>

#include "SaveFixture.h"
#include "services/UserData.h"

namespace {
namespace fs = std::filesystem;

// An old folder (where the game was started) and the per-user folder, inside the fixture's.
struct SaveFolderTest : SaveFixture {
    void SetUp() override {
        SaveFixture::SetUp();
        fs::create_directories(dir / "old");
        fs::create_directories(dir / "new");
    }
    std::string oldDir() const { return (dir / "old").string() + "/"; }
    std::string newDir() const { return (dir / "new").string() + "/"; }
    // Saves a record with that balance into a folder, as the game does.
    void saveRecord(const std::string& folder, int balance) {
        // The setting stays on this folder after the call, so later UserData objects use it until
        // a helper changes it again.
        config.client.documents_path = folder;
        UserData data("playerdata.json");
        data.get()["balance"] = balance;
        data.save();
    }
    // Empty when the loaded record has no balance, which keeps that case apart from a balance of
    // 0.
    std::optional<int> balanceIn(const std::string& folder) {
        config.client.documents_path = folder;
        UserData data("playerdata.json");
        data.load();
        if (!data.get().contains("balance")) return std::nullopt;
        return data.get()["balance"].get<int>();
    }
};

TEST_F(SaveFolderTest, AnOldRecordIsAdoptedOnceWithItsHashAndBackup) {
    saveRecord(oldDir(), 777);
    ASSERT_TRUE(SaveFolder::adoptRecord(oldDir(), newDir(), "playerdata.json"));
    for (const char* name :
         {"playerdata.json", "playerdata.json.hash", "playerdata.json.backup", "playerdata.json.backup.hash"}) {
        EXPECT_EQ(readFile(std::string("new/") + name), readFile(std::string("old/") + name)) << name;
        // Two missing files would compare equal above, so this also proves that there was
        // something to copy.
        EXPECT_TRUE(readFile(std::string("old/") + name)) << "the old files stay: " << name;
    }
    EXPECT_EQ(balanceIn(newDir()), 777) << "the copy passes the hash check";

    // Played on in the new place; an older record left behind never comes back over it.
    saveRecord(newDir(), 900);
    // Written after the 900, so a choice by file time would pick the 5. The record already in the
    // new folder has to decide.
    saveRecord(oldDir(), 5);
    EXPECT_FALSE(SaveFolder::adoptRecord(oldDir(), newDir(), "playerdata.json"));
    EXPECT_EQ(balanceIn(newDir()), 900);
}

TEST_F(SaveFolderTest, NothingIsAdoptedWithoutAnOldRecordOrOverANewOne) {
    struct Case {
        const char* name;
        bool oldRecord;
        const char* newFile;  // a file already in the new folder, or none
        bool adopted;
    };
    const Case cases[] = {
        {"a first start anywhere", false, nullptr, false},
        {"a record in the new place", true, "playerdata.json", false},
        {"only its backup in the new place", true, "playerdata.json.backup", false},
        {"a stray hash is no record", true, "playerdata.json.hash", true},
    };
    for (const Case& c : cases) {
        // Both folders start empty for each case, or an adopted record would block the next one.
        fs::remove_all(dir / "old");
        fs::remove_all(dir / "new");
        fs::create_directories(dir / "old");
        fs::create_directories(dir / "new");
        if (c.oldRecord) saveRecord(oldDir(), 777);
        // The text is no valid record, yet under the record's or the backup's name it is enough to
        // refuse the copy.
        if (c.newFile) writeFile(std::string("new/") + c.newFile, "kept");
        EXPECT_EQ(SaveFolder::adoptRecord(oldDir(), newDir(), "playerdata.json"), c.adopted) << c.name;
        if (c.newFile && !c.adopted) {
            EXPECT_EQ(readFile(std::string("new/") + c.newFile), "kept") << c.name;
        }
    }
    // The source does hold a record here, so the refusal cannot come from a missing one.
    saveRecord(oldDir(), 777);
    EXPECT_FALSE(SaveFolder::adoptRecord(oldDir(), oldDir(), "playerdata.json")) << "one folder under two names";
}

}  // namespace
