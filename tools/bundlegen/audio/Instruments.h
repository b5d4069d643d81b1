#pragma once
#include <cstdint>
#include <vector>

namespace bundlegen {

// The music's voices, each a mono sound at the synthesiser's rate. A pitched note sounds
// for `seconds` and then dies away over its instrument's release, which is part of the voice.
class Instruments {
public:
    enum class Kind {
        PIANO,  // the title tune's soft electric piano
        PAD,    // slow sustained chords
        LEAD,   // the gameplay tunes' reedy melody
        PLUCK,  // short bright chord stabs
        BASS,   // round and soft
        DRIVE,  // punchy, slightly driven bass
    };

    static std::vector<float> note(Kind kind, int midi, double seconds);
    static std::vector<float> kick(bool soft);
    static std::vector<float> snare(bool soft, uint64_t seed);
    static std::vector<float> hat(bool open, uint64_t seed);
    // A cymbal to mark the start of a section.
    static std::vector<float> crash(uint64_t seed);

    static double hz(int midi);
};

}  // namespace bundlegen
