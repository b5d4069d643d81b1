#pragma once
#include <cstdint>
#include <string_view>

namespace bundlegen {

// A straight (not premultiplied) colour, channels 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // "#RRGGBB" or "#RRGGBBAA" (the leading '#' is optional). Throws on anything else.
    static Color hex(std::string_view text);
    static constexpr Color rgb8(int r, int g, int b, int a = 255) {
        return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    }

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Linear blend towards other: t = 0 keeps this colour, t = 1 gives other.
    Color mix(const Color& other, double t) const;
    // Towards white (t > 0) or black (t < 0) by |t|.
    Color shade(double t) const;
    // Channels as whole numbers 0..255, rounded.
    uint8_t r8() const;
    uint8_t g8() const;
    uint8_t b8() const;
    uint8_t a8() const;
};

}  // namespace bundlegen
