/*
 * Sums sounds into two equally long channels, with positions taken modulo that length. Nothing is
 * clipped while adding. echo() repeats only what is already mixed, so voices added later stay dry,
 * and normalize() has to follow the last addition for its peak to hold in interleaved().
 */
#include "tools/bundlegen/audio/LoopMix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace bundlegen {

LoopMix::LoopMix(size_t frames, int rate) : _frames(frames), _rate(rate), _left(frames, 0.f), _right(frames, 0.f) {
    if (frames == 0) throw std::invalid_argument("a loop needs at least one frame");
}

void LoopMix::add(long long start, const std::vector<float>& voice, double gain, double pan) {
    // Pan maps to 0 through a quarter turn. The centre gives both sides about 0.707 of the gain,
    // so the squares still sum to the gain squared.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
    auto left = static_cast<float>(gain * std::cos(angle)), right = static_cast<float>(gain * std::sin(angle));
    auto n = static_cast<long long>(_frames);
    // C++ remainders keep the sign, so n is added back: with 100 frames, -30 becomes 70.
    size_t at = static_cast<size_t>(((start % n) + n) % n);
    for (float v : voice) {
        _left[at] += left * v;
        _right[at] += right * v;
        if (++at == _frames) at = 0;
    }
}

void LoopMix::add(const LoopMix& other, double gain) {
    if (other._frames != _frames) throw std::invalid_argument("loops of different lengths");
    for (size_t i = 0; i < _frames; ++i) {
        _left[i] += static_cast<float>(gain * other._left[i]);
        _right[i] += static_cast<float>(gain * other._right[i]);
    }
}

void LoopMix::echo(double seconds, double feedback, double wet) {
    size_t delay = static_cast<size_t>(std::llround(seconds * _rate)) % _frames;
    if (delay == 0 || feedback <= 0) return;
    // Repeats read these copies, because the channels change as they are written.
    std::vector<float> dry[2] = {_left, _right};
    std::vector<float>* out[2] = {&_left, &_right};
    // Each repeat is the dry sound taken `k` delays back round the loop, so the echo has
    // already been going when the loop comes round.
    double level = wet;
    // Stops once a repeat is 60 dB below the first, after ten at feedback 0.5; the cap of 63 ends
    // it when feedback is 1 or more.
    for (size_t k = 1; level > 1e-3 * wet && k < 64; ++k, level *= feedback) {
        size_t shift = (k * delay) % _frames;
        for (int c = 0; c < 2; ++c) {
            // Odd repeats read the opposite side, even ones their own.
            const std::vector<float>& from = dry[(c + k) % 2];
            std::vector<float>& to = *out[c];
            auto g = static_cast<float>(level);
            // The frames before `shift` take the loop's end: with 100 frames and shift 30, frame 0
            // reads frame 70.
            for (size_t i = 0; i < shift; ++i) to[i] += g * from[i + _frames - shift];
            for (size_t i = shift; i < _frames; ++i) to[i] += g * from[i - shift];
        }
    }
}

void LoopMix::normalize(double peakDb) {
    float peak = 0;
    for (size_t i = 0; i < _frames; ++i) peak = std::max({peak, std::abs(_left[i]), std::abs(_right[i])});
    // Silence is left alone, avoiding a division by zero.
    if (peak <= 0) return;
    auto gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (size_t i = 0; i < _frames; ++i) {
        _left[i] *= gain;
        _right[i] *= gain;
    }
}

std::vector<float> LoopMix::interleaved() const {
    std::vector<float> out(_frames * 2);
    for (size_t i = 0; i < _frames; ++i) {
        out[2 * i] = _left[i];
        out[2 * i + 1] = _right[i];
    }
    return out;
}

}  // namespace bundlegen
