#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/InputEvent.h"

// A recorded session as a small text file, one line each: a header (format, game version,
// build settings that change play, seed, screen size, the record the session started from),
// then every input with the frame it came in and every frame whose device-clock step was not the
// nominal 1/60 s with its step, written exactly, then an end line with the frame count, the event
// count, a digest of the final state and a checksum of everything above it. A file cut short
// has no end line; a changed byte fails the checksum. Format 1 files, which have no steps,
// are still read: every step of theirs was nominal.
//
//   ski-replay 2
//   game 0.1.0
//   settings debug=0 godmode=0
//   seed 3
//   screen 1024 768
//   save {"best":120}
//   s 1 0.85629001600000003
//   e 131 b touch 0 1 512.25 384 1
//   s 131 0.016712500000000001
//   end 4200 3 <state sha1> <checksum sha1>
struct ReplayFile {
    static constexpr int FORMAT = 2;
    // The oldest format this game still reads.
    static constexpr int FIRST_FORMAT = 1;

    struct Event {
        long long frame = 0;  // the engine's frame count when it came
        // Inside the frame's phase 1 (the window's events) rather than before the frame (the
        // autoplay's and a script's).
        bool inPhaseOne = false;
        InputEvent input;
    };

    struct Step {
        long long frame = 0;  // the frame whose beginning moved the device clock
        double seconds = 0;
    };

    std::string gameVersion;
    std::string settings;  // "debug=0 godmode=0"
    uint64_t seed = 0;
    int width = 0;
    int height = 0;
    std::string save;  // the record's JSON text at the start
    std::vector<Event> events;
    std::vector<Step> steps;  // in frame order, one a frame at most; absent frames stepped nominally
    long long endFrame = 0;
    std::string stateDigest;  // SHA-1 of the final dump without its sounds

    // The build settings of this program, as the file states them.
    static std::string currentSettings();

    std::string write() const;
    // Reads a file written for `gameVersion`; absent with a one-line reason when the file is
    // of another format, version or build, truncated or damaged.
    static std::optional<ReplayFile> read(const std::string& text, const std::string& gameVersion, std::string& error);
};
