// A player record saved in a loop by a child process that is killed (SIGKILL, as kill -9) at a
// random moment, again and again: each next start must find the newest record whose save
// returned, or the one being saved, never an older one and never a fresh record.
// SKI_SAVE_KILLS sets the number of kills (500 for the full loop; the suite runs fewer).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "game/Player.h"
#include "services/UserData.h"
#include "tests/services/SaveFixture.h"

namespace {

int kills() {
    const char* set = std::getenv("SKI_SAVE_KILLS");
    return set ? std::atoi(set) : 20;
}

// The child: loads the record and pays itself one coin a save, for ever, telling the parent
// each balance that a save returned with.
[[noreturn]] void saveForEver(int report) {
    Player player;
    for (;;) {
        player.awardCoins(1);
        const long long saved = player.getCoinBalance();
        if (::write(report, &saved, sizeof saved) != sizeof saved) ::_exit(1);
    }
}

}  // namespace

using SaveKillTest = SaveFixture;

TEST_F(SaveKillTest, KilledWhileSavingNeverLosesARecord) {
    {
        ::testing::internal::CaptureStderr();
        Player first;
        first.setValue("marker", "kept");
        ::testing::internal::GetCapturedStderr();
    }
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> delay(0, 150000);  // microseconds: a few saves
    long long committed = 500, saves = 0;
    int halfWritten = 0;
    const int total = kills();
    for (int k = 0; k < total; ++k) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            ::freopen("/dev/null", "w", stderr);
            saveForEver(pipe[1]);
        }
        ::close(pipe[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
        long long reported;
        while (::read(pipe[0], &reported, sizeof reported) == sizeof reported) {
            committed = reported;
            ++saves;
        }
        ::close(pipe[0]);
        // Killed inside a save: the pairs differ or one is broken, or a temporary file is left.
        const std::string json = Player::FILE_NAME, backup = UserData::backupName(json);
        const auto whole = [&](const std::string& name) {
            auto text = readFile(name), hash = readFile(name + ".hash");
            return text && hash && *hash == UserData::digest(*text) ? text : std::nullopt;
        };
        bool half = !whole(json) || whole(json) != whole(backup);
        for (const std::string& name : {json, json + ".hash", backup, backup + ".hash"})
            half = half || std::filesystem::exists(path(name + ".tmp"));
        halfWritten += half;

        ::testing::internal::CaptureStderr();
        Player next;
        ::testing::internal::GetCapturedStderr();
        SCOPED_TRACE("kill " + std::to_string(k));
        ASSERT_EQ(next.getValue("marker"), engine::Json("kept")) << "a fresh record";
        ASSERT_GE(next.getCoinBalance(), committed) << "a saved record lost";
        ASSERT_LE(next.getCoinBalance(), committed + 1);
        committed = next.getCoinBalance();
    }
    std::printf("%d kills, %lld saves returned, %d kills left a pair half written, no record lost\n", total, saves,
                halfWritten);
    EXPECT_GT(saves, 0) << "every kill came before the first save returned";
    EXPECT_GT(halfWritten, 0) << "no kill landed inside a save";
}
