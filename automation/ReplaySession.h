#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "automation/ScriptRunner.h"
#include "game/Replay.h"
#include "game/ReplayKeeper.h"

class Game;
struct CommandLine;
struct GameOptions;

// --record and --play around one session: prepares the game's options before it starts, hooks
// the recorder or the player in once it runs, and closes the session at its end. The final
// state is the script runner's dump, so a replay can be checked against its recording.
// A window session with neither keeps its replays in the record's folder: at every run's end
// the session so far becomes "last.replay" and, when the run set a new best, "best.replay".
class ReplaySession {
public:
    ReplaySession(const CommandLine& args, std::string gameVersion);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    static constexpr const char* BEST_FILE = "best.replay";
    static constexpr const char* LAST_FILE = "last.replay";

    bool active() const { return _record || _play || _keep; }
    bool keeping() const { return _keep; }
    // Keeps the replays of a session that is not a window's (tests: headless runs).
    void keepReplays() { _keep = true; }
    // Blocks until the replays kept so far are written.
    void flushKept();
    // Before the game starts: reads the replay (seed, record) or fixes the seed to record.
    // False with a one-line reason when the replay cannot be played.
    bool prepare(GameOptions& options, std::string& error);
    // Once the game exists; false when the replay was made on another screen. Starts keeping.
    bool attach(Game& game, ScriptRunner& runner, std::string& error);
    // Unhooks the recorder or player; before the game goes.
    void detach();
    // A replay without a script plays to its recorded end.
    void playToEnd(Game& game);
    // Ends the session: writes the recording, or checks the replay's final state and prints it
    // when it played to its end, or keeps a run left open as the last. False with the reason
    // when either failed.
    bool finish(bool printState, std::string& error);

private:
    // Queues the session so far as the last replay, and as the best when the run set one.
    void _keepRun(bool best);

    std::optional<std::string> _record;
    std::optional<std::string> _play;
    std::string _gameVersion;
    ReplayFile _header;
    std::optional<ReplayFile> _replay;
    std::filesystem::path _playFolder;  // the replay's record, so the player's own stays untouched
    std::unique_ptr<ReplayRecorder> _recorder;
    std::unique_ptr<ReplayPlayer> _player;
    ScriptRunner* _runner = nullptr;
    Game* _game = nullptr;
    bool _keep = false;
    std::string _keptFolder;
    std::optional<bool> _runEnded;  // this frame's run end, and whether it set a best
    std::unique_ptr<ReplayKeeper> _keeper;
};
