/*
 * Turns hex text into colours with channels in 0..1, blends them, and turns channels back into
 * bytes. Parsing collects whole 0..255 values and hands them to rgb8, while shade is a mix towards
 * white or black. Blending does not clamp, so a t outside 0..1 can push a channel out of range
 * until the byte getters clamp it.
 */
#include "tools/bundlegen/kit/Color.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bundlegen {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamped before rounding so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

Color Color::hex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) throw std::invalid_argument("bad colour: " + std::string(text));
    // Alpha starts at full, so six digits give an opaque colour.
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hexDigit(text[2 * i]);
        int lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) throw std::invalid_argument("bad colour: " + std::string(text));
        channels[i] = hi * 16 + lo;
    }
    return rgb8(channels[0], channels[1], channels[2], channels[3]);
}

Color Color::mix(const Color& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Color Color::shade(double t) const {
    // The target takes this colour's alpha, so mix leaves alpha unchanged.
    Color target = t >= 0 ? Color{1, 1, 1, a} : Color{0, 0, 0, a};
    return mix(target, std::abs(t));
}

uint8_t Color::r8() const { return toByte(r); }
uint8_t Color::g8() const { return toByte(g); }
uint8_t Color::b8() const { return toByte(b); }
uint8_t Color::a8() const { return toByte(a); }

}  // namespace bundlegen
