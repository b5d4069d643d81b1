#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bundlegen {

// A stereo loop being mixed. It has no ends: a voice that runs past the last frame goes on
// from the first, so the tails of the loop's last notes ring into its start and the join
// is as smooth as any other moment of the music.
class LoopMix {
public:
    LoopMix(size_t frames, int rate);

    size_t frames() const { return _frames; }
    int rate() const { return _rate; }
    const std::vector<float>& channel(int c) const { return c == 0 ? _left : _right; }

    // Adds a mono voice from frame `start` (taken round the loop), at `gain`, panned from
    // -1 (left) to 1 (right) at equal power.
    void add(long long start, const std::vector<float>& voice, double gain, double pan);
    // Adds another loop of the same length.
    void add(const LoopMix& other, double gain);
    // A feedback echo whose repeats alternate between the sides; repeats of the end fall
    // on the start.
    void echo(double seconds, double feedback, double wet);
    // Scales both sides together so the loudest sample sits at `peakDb` dBFS.
    void normalize(double peakDb);
    // Left and right interleaved, as the encoder takes them.
    std::vector<float> interleaved() const;

private:
    size_t _frames;
    int _rate;
    std::vector<float> _left, _right;
};

}  // namespace bundlegen
