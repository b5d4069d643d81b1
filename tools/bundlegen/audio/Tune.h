#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/bundlegen/audio/LoopMix.h"

namespace bundlegen {

// The three music loops, composed here: melody, chords, bass and drums in a major key, a whole
// number of bars long, mixed round the loop so the last bar flows into the first.
class Tune {
public:
    struct Info {
        std::string path;  // in the bundle
        double bpm;
        int bars;  // of four beats
    };

    static const std::vector<Info>& tunes();
    // Null when no tune is made for the path.
    static const Info* find(const std::string& path);
    // The loop's length in frames: the bars at the tempo, rounded to a whole frame.
    static size_t loopFrames(const Info& tune);
    static LoopMix mix(const Info& tune);
    // Stereo Ogg Vorbis at RATE, peak at PEAK_DB so the effects sit on top.
    static std::vector<uint8_t> ogg(const Info& tune);

    static constexpr int RATE = 44100;
    static constexpr double PEAK_DB = -6;
    static constexpr float QUALITY = 0.3f;
};

}  // namespace bundlegen
