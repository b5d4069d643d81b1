/*
 * Compresses interleaved float samples into an Ogg Vorbis stream in memory. Samples are split by
 * channel into the encoder's buffer, finished blocks come out as packets, packets gather into
 * pages, and each page is appended to the result. The header packets must go in before any audio.
 * A write of zero samples marks the end, which lets the last page carry the end flag that stops
 * the loop.
 */
#include "tools/bundlegen/writers/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace bundlegen {

namespace {

void append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> OggWriter::encode(const std::vector<float>& samples, int channels, int rate, float quality) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("Ogg sounds are mono or stereo");
    if (samples.size() % static_cast<size_t>(channels) != 0) throw std::invalid_argument("incomplete sample frame");

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("Vorbis encoder refused the format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, SERIAL);

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The headers get pages of their own, so audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page)) append(out, page);

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 1024;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // With 2500 frames the passes take 1024, 1024 and 452, and the fourth finds n = 0 and
        // signals the end. Without samples the first pass does so at once.
        size_t n = std::min(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // Given no packet to fill, the block goes to the bitrate manager, which hands out the
            // packets below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    append(out, page);
                    // The loop waits for this flag and not for the last sample, because the
                    // encoder holds audio back until it is told of the end.
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }

    // Cleared in reverse order of setup: the block and the dsp state refer to info, so it goes
    // last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace bundlegen
