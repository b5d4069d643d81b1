#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bundlegen {

// A mono sound being built from simple voices, for the game's short effects. Voices add
// into the buffer; times are seconds from the start; amplitudes are linear (1 = full scale).
class Synth {
public:
    // Linear rise over `attack`, then an exponential fall with time constant `decay`
    // (0: no fall), then a linear fade over the last `release` seconds of the voice.
    struct Envelope {
        double attack = 0.005;
        double decay = 0;
        double release = 0.005;
        double at(double t, double duration) const;
    };

    explicit Synth(double seconds, int rate = RATE);

    int rate() const { return _rate; }
    const std::vector<float>& samples() const { return _samples; }

    // A sine whose frequency glides exponentially from f0 to f1 (Hz).
    void sine(double start, double duration, double f0, double f1, double amplitude, const Envelope& env);
    // White noise through a band from lowHz to highHz (12 dB per octave each side; 0 leaves
    // that side open).
    void noise(double start, double duration, double lowHz, double highHz, double amplitude, const Envelope& env,
               uint64_t seed);
    // Adds recorded or prepared samples (at this sound's rate) from `start`, scaled by `gain`.
    void mix(double start, const std::vector<float>& samples, double gain);
    // Soft-clips every sample through tanh(gain * x): denser, louder crackles under the same peak.
    void drive(double gain);
    // Scales the whole sound so its loudest sample sits at `peakDb` dBFS (-3 for effects).
    void normalize(double peakDb);
    // Ramps the first and last `seconds` to silence, so the sound starts and stops without a click.
    void fadeEdges(double seconds = EDGE_FADE);
    // Fades, then encodes as mono Ogg Vorbis.
    std::vector<uint8_t> ogg();

    static constexpr int RATE = 44100;
    static constexpr double EDGE_FADE = 0.005;

private:
    size_t _index(double t) const;

    int _rate;
    std::vector<float> _samples;
};

}  // namespace bundlegen
