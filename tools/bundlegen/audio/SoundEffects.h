#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bundlegen {

// The game's short sound effects, each synthesised to fit where the game plays it: coin pings,
// obstacles breaking, whooshes, the screens' swishes and clicks, chimes and jingles.
class SoundEffects {
public:
    // The effect files made here, by bundle path.
    static std::vector<std::string> paths();
    static bool has(const std::string& path);
    // Mono Ogg Vorbis, peak at PEAK_DB, faded at both ends; throws for a path not made here.
    static std::vector<uint8_t> ogg(const std::string& path);

    // The level of the loudest LOUDNESS_WINDOW seconds, in dB of full scale.
    static double loudestDb(const std::vector<float>& samples, int rate);

    static constexpr double PEAK_DB = -3;
    static constexpr double LOUDNESS_WINDOW = 0.05;
    // Effects quieter than this at their loudest are driven up to it.
    static constexpr double LOUDNESS_FLOOR_DB = -14;
};

}  // namespace bundlegen
