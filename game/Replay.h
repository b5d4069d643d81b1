#pragma once
#include <string>

#include "engine/core/Clock.h"
#include "game/ReplayFile.h"

class Game;

// Records every input of a session as it meets the game and every device-clock step that is not
// the nominal one, in memory, and writes the replay once the session ends.
class ReplayRecorder {
public:
    // `file` holds the header (version, settings, seed, screen, record); events are added.
    ReplayRecorder(Game& game, ReplayFile file);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Closes the file at this frame with the final state's digest and writes it through a
    // temporary file and a rename; false when it could not be written.
    bool finish(const std::string& path, const std::string& stateDigest);
    // The session so far as a whole replay closed at this frame, to be written elsewhere.
    ReplayFile snapshot(const std::string& stateDigest) const;

private:
    Game& _game;
    ReplayFile _file;
    engine::Clock::StepSource _source;  // the clock's own, which the recorder passes on
};

// Plays a replay's input back into the game at the frames and moments it came, steps the
// device clock as it was recorded, and refuses every other input meanwhile.
class ReplayPlayer {
public:
    ReplayPlayer(Game& game, ReplayFile file);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    const ReplayFile& file() const { return _file; }
    // The frame count at which the recorded session ended.
    bool ended() const;

private:
    void _deliver(bool inPhaseOne);

    Game& _game;
    ReplayFile _file;
    size_t _next = 0;
    size_t _nextStep = 0;
};
