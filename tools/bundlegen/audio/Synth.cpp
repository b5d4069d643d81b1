/*
 * Builds a mono sound in one float buffer whose length is fixed at construction. sine, noise and
 * mix add into it, while drive, normalize and fadeEdges rework whatever it holds, so they must
 * follow the voices they are to affect. Times become sample positions through _index, which clamps
 * them, so a voice running past the end is cut. ogg fades the buffer in place before encoding, so
 * calling it twice fades twice.
 */
#include "tools/bundlegen/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/writers/OggWriter.h"

namespace bundlegen {

namespace {

// A second-order Butterworth section (12 dB per octave); the default passes everything.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. They carry over between steps, so one instance serves one
    // continuous signal.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    static Biquad lowPass(double hz, int rate) { return make(hz, rate, false); }
    static Biquad highPass(double hz, int rate) { return make(hz, rate, true); }

    double step(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    static Biquad make(double hz, int rate, bool high) {
        // Keeps the cutoff below half the sample rate, where the design breaks down: at 44100 Hz
        // the limit is 19845 Hz.
        double w = 2 * std::numbers::pi * std::min(hz, rate * 0.45) / rate;
        double alpha = std::sin(w) / std::sqrt(2.0);
        double c = std::cos(w);
        double a0 = 1 + alpha;
        Biquad q;
        q.b0 = (high ? (1 + c) : (1 - c)) / 2 / a0;
        q.b1 = (high ? -(1 + c) : (1 - c)) / a0;
        q.b2 = q.b0;
        q.a1 = -2 * c / a0;
        q.a2 = (1 - alpha) / a0;
        return q;
    }
};

}  // namespace

// The stages multiply, so they may overlap in a short voice, and a stage of length 0 is skipped,
// which also avoids dividing by it. With attack 0.005 and decay 0.1, the level at 0.105 s is
// exp(-1), about 0.37, before any release.
double Synth::Envelope::at(double t, double duration) const {
    if (t < 0 || t > duration) return 0;
    double v = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0 && t > attack) v *= std::exp(-(t - attack) / decay);
    if (release > 0 && t > duration - release) v *= std::max(0.0, (duration - t) / release);
    return v;
}

Synth::Synth(double seconds, int rate) : _rate(rate), _samples(static_cast<size_t>(std::ceil(seconds * rate)), 0.f) {}

// The result may equal the buffer size, as callers use it as an exclusive end; a start beyond the
// sound gives an empty loop.
size_t Synth::_index(double t) const {
    return static_cast<size_t>(std::clamp(std::llround(t * _rate), 0LL, static_cast<long long>(_samples.size())));
}

void Synth::sine(double start, double duration, double f0, double f1, double amplitude, const Envelope& env) {
    size_t from = _index(start), to = _index(start + duration);
    // The glide is exponential: the frequency grows by the same factor every sample.
    double step = duration > 0 ? std::pow(f1 / f0, 1.0 / (duration * _rate)) : 1.0;
    // Corrects for rounding or clamping of the start: a voice starting at -0.5 s enters half a
    // second into its glide. Both frequencies must be above zero for the ratio to work.
    double f = f0 * std::pow(step, static_cast<double>(from) - start * _rate);
    double phase = 0;
    for (size_t i = from; i < to; ++i, f *= step) {
        double t = static_cast<double>(i) / _rate - start;
        // Phase is accumulated rather than computed from time, so the changing frequency causes no
        // jumps in the wave.
        phase += 2 * std::numbers::pi * f / _rate;
        _samples[i] += static_cast<float>(amplitude * env.at(t, duration) * std::sin(phase));
    }
}

void Synth::noise(double start, double duration, double lowHz, double highHz, double amplitude, const Envelope& env,
                  uint64_t seed) {
    Rng rng(seed);
    size_t from = _index(start), to = _index(start + duration);
    Biquad lowPass = highHz > 0 ? Biquad::lowPass(highHz, _rate) : Biquad{};
    Biquad highPass = lowHz > 0 ? Biquad::highPass(lowHz, _rate) : Biquad{};
    for (size_t i = from; i < to; ++i) {
        double t = static_cast<double>(i) / _rate - start;
        double band = highPass.step(lowPass.step(rng.uniform(-1, 1)));
        _samples[i] += static_cast<float>(amplitude * env.at(t, duration) * band);
    }
}

void Synth::mix(double start, const std::vector<float>& samples, double gain) {
    size_t from = _index(start);
    // _index never exceeds the size, so the subtraction cannot wrap; samples that do not fit are
    // dropped.
    size_t n = std::min(samples.size(), _samples.size() - from);
    for (size_t i = 0; i < n; ++i) _samples[from + i] += static_cast<float>(gain * samples[i]);
}

void Synth::drive(double gain) {
    for (float& s : _samples) s = static_cast<float>(std::tanh(gain * s));
}

void Synth::normalize(double peakDb) {
    float peak = 0;
    for (float s : _samples) peak = std::max(peak, std::abs(s));
    if (peak <= 0) return;
    // For -3 dB and a peak of 0.5, the gain is 0.708 / 0.5, about 1.42.
    float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : _samples) s *= gain;
}

void Synth::fadeEdges(double seconds) {
    // Capped at half the sound so the two ramps never overlap.
    size_t n = std::min(_samples.size() / 2, static_cast<size_t>(seconds * _rate));
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        _samples[i] *= g;
        _samples[_samples.size() - 1 - i] *= g;
    }
}

std::vector<uint8_t> Synth::ogg() {
    fadeEdges();
    return OggWriter::encode(_samples, 1, _rate);
}

}  // namespace bundlegen
