#pragma once
#include <cstdint>
#include <vector>

namespace bundlegen {

// Encodes float samples as Ogg Vorbis. The stream's serial number is fixed and nothing
// else varies between runs, so the same samples always give the same bytes.
class OggWriter {
public:
    // samples: interleaved frames of `channels` (1 or 2) values in [-1, 1];
    // quality: Vorbis VBR quality, -0.1 .. 1.
    static std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate, float quality = 0.4f);

    static constexpr int SERIAL = 0x536B6921;
};

}  // namespace bundlegen
