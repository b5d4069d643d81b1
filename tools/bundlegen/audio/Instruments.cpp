/*
 * Builds notes and drum hits by layering sines and noise in a fresh Synth and returning its
 * samples. note() sums the partials of a timbre and may then saturate the result, while the drums
 * follow fixed recipes. The timbres are built once and only read afterwards.
 */
#include "tools/bundlegen/audio/Instruments.h"

#include <cmath>

#include "tools/bundlegen/audio/Synth.h"

namespace bundlegen {

namespace {

// One partial: its frequency as a multiple of the note's, its level and its decay (0: none).
struct Partial {
    double ratio, level, decay;
};

struct Timbre {
    std::vector<Partial> partials;
    double attack, release;
    double drive;  // 0: clean; else the tanh saturation's input gain
};

const Timbre& timbre(Instruments::Kind kind) {
    using K = Instruments::Kind;
    static const Timbre PIANO{{{1, 1, 1.1}, {2, 0.3, 0.45}, {3, 0.1, 0.2}, {4.02, 0.05, 0.08}}, 0.004, 0.3, 0};
    // Three partials sit close to the fundamental and beat slowly against each other: for a 440 Hz
    // note they are 439.12, 440 and 441.76 Hz, which keeps a held chord moving.
    static const Timbre PAD{{{1, 0.6, 0}, {1.004, 0.5, 0}, {2, 0.18, 0}, {0.998, 0.4, 0}}, 0.4, 0.7, 0};
    static const Timbre LEAD{
        {{1, 1, 2.5}, {2, 0.18, 1.5}, {3, 0.33, 1.5}, {5, 0.16, 1.0}, {7, 0.08, 0.6}}, 0.012, 0.08, 0};
    static const Timbre PLUCK{
        {{1, 1, 0.22}, {2, 0.5, 0.12}, {3, 0.3, 0.08}, {4, 0.2, 0.05}, {5, 0.12, 0.04}}, 0.002, 0.05, 0};
    static const Timbre BASS{{{1, 1, 1.2}, {2, 0.2, 0.3}}, 0.01, 0.1, 0};
    static const Timbre DRIVE{{{1, 1, 0.6}, {2, 0.45, 0.25}, {3, 0.2, 0.12}}, 0.004, 0.05, 1.8};
    switch (kind) {
        case K::PIANO:
            return PIANO;
        case K::PAD:
            return PAD;
        case K::LEAD:
            return LEAD;
        case K::PLUCK:
            return PLUCK;
        case K::BASS:
            return BASS;
        case K::DRIVE:
            return DRIVE;
    }
    // Reached only if `kind` holds a value outside the enumerators.
    return PIANO;
}

}  // namespace

// Equal temperament around A at 440 Hz: note 69 gives 440, note 81 gives 880.
double Instruments::hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::vector<float> Instruments::note(Kind kind, int midi, double seconds) {
    const Timbre& t = timbre(kind);
    double length = seconds + t.release;
    Synth s(length);
    double f = hz(midi);
    for (const Partial& p : t.partials) {
        // Partials near or above half the sample rate are dropped, since they would fold back as
        // false lower tones. High notes therefore have fewer partials.
        if (f * p.ratio > Synth::RATE * 0.45) continue;
        s.sine(0, length, f * p.ratio, f * p.ratio, p.level, {t.attack, p.decay, t.release});
    }
    std::vector<float> out = s.samples();
    if (t.drive > 0) {
        // Dividing by tanh(drive) keeps an input of 1 at 1 while lifting quieter ones: at drive
        // 1.8, 0.1 becomes about 0.19.
        double norm = 1 / std::tanh(t.drive);
        for (float& v : out) v = static_cast<float>(std::tanh(t.drive * v) * norm);
    }
    return out;
}

std::vector<float> Instruments::kick(bool soft) {
    Synth s(0.4);
    s.sine(0, 0.4, 150, 45, soft ? 0.7 : 1.0, {0.001, soft ? 0.16 : 0.2, 0.05});
    // The fixed seed gives each kick of the same softness an identical click.
    s.noise(0, 0.006, 1000, 6000, soft ? 0.1 : 0.3, {0.0005, 0.002, 0.002}, 7);
    return s.samples();
}

std::vector<float> Instruments::snare(bool soft, uint64_t seed) {
    Synth s(0.3);
    s.noise(0, 0.3, soft ? 1500 : 900, soft ? 6000 : 9000, soft ? 0.35 : 0.8, {0.001, soft ? 0.05 : 0.07, 0.05}, seed);
    s.sine(0, 0.1, 220, 170, soft ? 0.2 : 0.5, {0.001, 0.03, 0.02});
    return s.samples();
}

std::vector<float> Instruments::hat(bool open, uint64_t seed) {
    double length = open ? 0.25 : 0.06;
    Synth s(length);
    s.noise(0, length, 7000, 0, 0.5, {0.001, open ? 0.07 : 0.015, 0.02}, seed);
    return s.samples();
}

std::vector<float> Instruments::crash(uint64_t seed) {
    Synth s(1.6);
    s.noise(0, 1.6, 4500, 0, 0.45, {0.002, 0.45, 0.3}, seed);
    // A different seed keeps this layer from repeating the first one's random sequence.
    s.noise(0, 0.6, 2500, 7000, 0.25, {0.002, 0.12, 0.2}, seed + 1);
    return s.samples();
}

}  // namespace bundlegen
