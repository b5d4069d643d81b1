#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Vec2.h"

// An argument of the general unpack: absent, a number, a list of numbers or some other value.
using SizeValue = std::variant<std::monostate, double, std::vector<double>, std::string>;

// Two results of unpack; either may be absent.
struct UnpackedPair {
    std::optional<double> first;
    std::optional<double> second;
    bool operator==(const UnpackedPair&) const = default;
};

// Converts design units (a scene 1536 units high) into pixels of the current scene.
struct SizeConfig {
    double reference_height = 1536;

    // SCENE_HEIGHT / reference_height.
    double multiplier() const;

    // One number: its scaled value.
    double unpack(double length) const;
    // Two numbers: both scaled.
    UnpackedPair unpack(double a, double b) const;
    // A list: its first two elements scaled (absent when the list is shorter); the rest ignored.
    UnpackedPair unpack(const std::vector<double>& list) const;
    // A point or size: both coordinates scaled.
    engine::Vec2 unpack(engine::Vec2 v) const;
    // Tested in order: a is a list; a and b are numbers; a is a number and b absent;
    // anything else gives two absent results.
    UnpackedPair unpack(const SizeValue& a, const SizeValue& b) const;

    // Each value (a length or a list of lengths) replaced by the list of its scaled values.
    std::map<std::string, std::vector<double>> unpack_dict(
        const std::map<std::string, std::vector<double>>& values) const;

    // A rectangle centred on the origin: -w/2, -h/2, w/2, h/2, scaled.
    std::array<double, 4> unpackHalves(engine::Vec2 size) const;
    // The same for a size already in pixels, unscaled.
    std::array<double, 4> halves(double width, double height) const;

    // 172 design units in pixels: the glyph resolution of every text box.
    double textResolution() const;
};
