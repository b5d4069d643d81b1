/*
 * Turns a short text into a finished Ogg clip. voice runs espeak-ng through a pipe and gathers its
 * WAV output, parseWav turns those bytes into float samples, trim cuts the quiet ends, and a Synth
 * at the clip's own rate sets the peak, fades and encodes. textFor stands apart from that path and
 * looks up what a sound file says. Failures of the tool or the format surface as exceptions.
 */
#include "tools/bundlegen/audio/Speech.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include "tools/bundlegen/audio/Synth.h"

namespace bundlegen {

namespace {

// The caller must ensure four bytes from `at`. The top byte is widened to unsigned first, since a
// byte of 0x80 or more shifted by 24 would reach an int's sign bit.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// File name of the sound table to what is said. Phonemes where espeak-ng's reading of the
// spelling would not be an exclamation ("ew" would be "you").
const std::map<std::string, std::string> WORDS = {
    {"sounds/speech_shi.ogg", "[[S'i:]]"},     {"sounds/speech_hm.ogg", "Hmm?"},
    {"sounds/speech_hey.ogg", "Hey!"},         {"sounds/speech_ew.ogg", "[['i:u:]]"},
    {"sounds/speech_awesome.ogg", "Awesome!"}, {"sounds/speech_cool.ogg", "Cool!"},
    {"sounds/speech_hooray.ogg", "Hooray!"},   {"sounds/speech_igotit.ogg", "I got it!"},
    {"sounds/speech_nice.ogg", "Nice!"},
};

}  // namespace

std::string Speech::textFor(const std::string& path) {
    auto it = WORDS.find(path);
    return it == WORDS.end() ? "" : it->second;
}

// Walks the chunks in order. The format chunk must precede the data, because channels and bits
// start at 0 and the data check rejects those.
Speech::Clip Speech::parseWav(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        throw std::runtime_error("not a WAV file");
    Clip clip;
    int channels = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        size_t size = le32(bytes, at + 4);
        size_t body = at + 8;
        // Limits the declared size to the bytes present: with 1000 bytes and a body at 44, a huge
        // size becomes 956.
        size_t available = std::min(size, bytes.size() - body);
        if (id == "fmt " && available >= 16) {
            if (le16(bytes, body) != 1) throw std::runtime_error("WAV is not PCM");
            channels = le16(bytes, body + 2);
            clip.rate = static_cast<int>(le32(bytes, body + 4));
            bits = le16(bytes, body + 14);
        } else if (id == "data") {
            if (channels != 1 || bits != 16) throw std::runtime_error("WAV is not 16-bit mono");
            for (size_t i = body; i + 1 < body + available; i += 2)
                clip.samples.push_back(static_cast<int16_t>(le16(bytes, i)) / 32768.f);
            return clip;
        }
        // Chunks are padded to an even length, so a size of 5 advances 6 bytes.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("WAV has no data");
}

void Speech::trim(Clip& clip, double threshold, double margin) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    // In silence the threshold would be 0 and every sample would count as loud, so the clip is
    // left whole.
    if (peak <= 0) return;
    auto loud = [&](float s) { return std::abs(s) >= threshold * peak; };
    auto first = std::find_if(clip.samples.begin(), clip.samples.end(), loud) - clip.samples.begin();
    // One past the last loud sample: with 10 samples and the last loud one at index 6, this is 7.
    auto last = clip.samples.rend() - std::find_if(clip.samples.rbegin(), clip.samples.rend(), loud);
    auto keep = static_cast<std::ptrdiff_t>(margin * clip.rate);
    auto from = std::max<std::ptrdiff_t>(0, first - keep);
    auto to = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(clip.samples.size()), last + keep);
    clip.samples = std::vector<float>(clip.samples.begin() + from, clip.samples.begin() + to);
}

Speech::Clip Speech::voice(const std::string& text) {
    // The text is placed inside double quotes in a shell command, where these characters keep a
    // special meaning.
    if (text.find_first_of("\"\\$`") != std::string::npos) throw std::invalid_argument("unsafe text: " + text);
    std::string command = std::string("espeak-ng -v ") + VOICE + " -p " + std::to_string(PITCH) + " -s " +
                          std::to_string(SPEED) + " --stdout \"" + text + "\"";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run espeak-ng");
    std::vector<uint8_t> bytes;
    uint8_t buffer[8192];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    // Releasing the pointer lets this call read the exit status without the deleter closing the
    // pipe a second time.
    if (pclose(pipe.release()) != 0 || bytes.empty())
        throw std::runtime_error("espeak-ng failed to voice \"" + text + "\" (is espeak-ng installed?)");
    return parseWav(bytes);
}

std::vector<uint8_t> Speech::ogg(const std::string& text) {
    Clip clip = voice(text);
    trim(clip, 0.02, 0.015);
    Synth s(static_cast<double>(clip.samples.size()) / clip.rate, clip.rate);
    s.mix(0, clip.samples, 1.0);
    s.normalize(-3);
    return s.ogg();
}

}  // namespace bundlegen
