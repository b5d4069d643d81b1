/*
 * Both entry points, one for bytes in memory and one for a path, open the stream and hand it to
 * readAll, which collects the samples and closes it. If opening fails they return a default
 * Decoded, whose zero channels and rate make frames and seconds give 0 instead of dividing by
 * zero.
 */
#pragma once
// Decodes Ogg Vorbis back to float samples with vorbisfile, for the tests of the sounds we encode.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bundlegen::test {

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // interleaved

    size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
    // Picks every channels-th sample starting at c, which must lie in 0..channels - 1.
    std::vector<float> channel(int c) const {
        std::vector<float> out(frames());
        for (size_t i = 0; i < out.size(); ++i) out[i] = samples[i * channels + c];
        return out;
    }
};

inline void readAll(OggVorbis_File& file, Decoded& out) {
    vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&file, &pcm, 4096, &section);
        // n counts frames per channel. It is 0 at the end and negative on an error, and both stop
        // the loop with the samples read so far kept.
        if (n <= 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
}

// Empty (no channels) when the bytes are no Ogg Vorbis stream.
inline Decoded decode(const std::vector<uint8_t>& bytes) {
    struct Reader {
        const std::vector<uint8_t>* bytes;
        size_t at = 0;
    } reader{&bytes};
    // Follows fread's contract: it copies at most what is left and returns 0 once the bytes run
    // out.
    auto read = [](void* out, size_t size, size_t count, void* source) -> size_t {
        auto* r = static_cast<Reader*>(source);
        size_t n = std::min(size * count, r->bytes->size() - r->at);
        std::memcpy(out, r->bytes->data() + r->at, n);
        r->at += n;
        return n / size;
    };
    OggVorbis_File file;
    // With no seek callback the stream is read once from front to back, and with no close callback
    // ov_clear leaves the reader alone.
    ov_callbacks callbacks{read, nullptr, nullptr, nullptr};
    Decoded out;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return out;
    readAll(file, out);
    return out;
}

inline Decoded decodeFile(const std::string& path) {
    OggVorbis_File file;
    Decoded out;
    if (ov_fopen(path.c_str(), &file) != 0) return out;
    readAll(file, out);
    return out;
}

}  // namespace bundlegen::test
