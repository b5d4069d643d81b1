#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bundlegen {

// The skier's spoken exclamations, voiced by espeak-ng at build time. Its voice, pitch and
// speed are fixed here, and espeak-ng's output for them is the same on every run.
class Speech {
public:
    struct Clip {
        int rate = 0;
        std::vector<float> samples;  // mono, in [-1, 1]
    };

    // The spoken text of a speech file of the sound table; empty when the file is no speech.
    static std::string textFor(const std::string& path);
    // Voices the text (espeak-ng's text, or phonemes in [[ ]]).
    static Clip voice(const std::string& text);
    // The word cut to its sound with a short margin, at -3 dBFS, faded in and out.
    static std::vector<uint8_t> ogg(const std::string& text);

    // Reads a 16-bit mono PCM WAV. espeak-ng streaming to a pipe cannot know the length and
    // writes a huge data size; the data then runs to the end of the bytes.
    static Clip parseWav(const std::vector<uint8_t>& bytes);
    // Cuts leading and trailing samples quieter than `threshold` times the peak, keeping `margin` seconds.
    static void trim(Clip& clip, double threshold, double margin);

    static constexpr const char* VOICE = "en-us";
    static constexpr int PITCH = 74;   // espeak-ng's 0..99, 50 by default: a young, cheerful voice
    static constexpr int SPEED = 165;  // words a minute
};

}  // namespace bundlegen
