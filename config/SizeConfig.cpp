/*
 * Scales design units to pixels. The other unpack forms go through the one-number unpack, which
 * reads SCENE_HEIGHT on each call, so pixel values that a caller has stored do not follow a later
 * change of screen size.
 */
#include "config/SizeConfig.h"

#include "config/Screen.h"

double SizeConfig::multiplier() const { return SCENE_HEIGHT / reference_height; }

// Divided first: the reference height itself then gives exactly SCENE_HEIGHT at every width.
double SizeConfig::unpack(double length) const { return length / reference_height * SCENE_HEIGHT; }

UnpackedPair SizeConfig::unpack(double a, double b) const { return {unpack(a), unpack(b)}; }

// An empty list gives two absent results, and {768} gives half the scene height with the second
// absent.
UnpackedPair SizeConfig::unpack(const std::vector<double>& list) const {
    UnpackedPair result;
    if (!list.empty()) {
        result.first = unpack(list[0]);
    }
    if (list.size() > 1) {
        result.second = unpack(list[1]);
    }
    return result;
}

engine::Vec2 SizeConfig::unpack(engine::Vec2 v) const { return {unpack(v.x), unpack(v.y)}; }

// When a is a list, b is ignored. A number paired with a list or a string gives nothing, not even
// the scaled number.
UnpackedPair SizeConfig::unpack(const SizeValue& a, const SizeValue& b) const {
    if (const auto* list = std::get_if<std::vector<double>>(&a)) {
        return unpack(*list);
    }
    const auto* x = std::get_if<double>(&a);
    if (x == nullptr) {
        return {};
    }
    if (const auto* y = std::get_if<double>(&b)) {
        return unpack(*x, *y);
    }
    if (std::holds_alternative<std::monostate>(b)) {
        return {unpack(*x), std::nullopt};
    }
    return {};
}

std::map<std::string, std::vector<double>> SizeConfig::unpack_dict(
    const std::map<std::string, std::vector<double>>& values) const {
    std::map<std::string, std::vector<double>> result;
    for (const auto& [key, lengths] : values) {
        // Like unpack of the value: a list keeps only its first two elements.
        std::vector<double> scaled;
        for (size_t i = 0; i < lengths.size() && i < 2; ++i) {
            scaled.push_back(unpack(lengths[i]));
        }
        // A key with an empty list is kept, with an empty list as its result.
        result[key] = scaled;
    }
    return result;
}

// Ordered left, bottom, right, top. In a scene 768 pixels high, {200, 100} gives -50, -25, 50, 25.
std::array<double, 4> SizeConfig::unpackHalves(engine::Vec2 size) const {
    return {-unpack(size.x / 2), -unpack(size.y / 2), unpack(size.x / 2), unpack(size.y / 2)};
}

std::array<double, 4> SizeConfig::halves(double width, double height) const {
    return {-width / 2, -height / 2, width / 2, height / 2};
}

double SizeConfig::textResolution() const { return unpack(172.0); }
