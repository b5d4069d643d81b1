#pragma once
#include <cassert>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Vec2.h"

// Runs fn once, with no arguments, after `delay` seconds on the frame loop; never inside
// the call, not even for a delay of 0. There is no handle and no cancel.
void performAfterDelay(double delay, std::function<void()> fn);

// Opens the address in the platform's browser; without one, only prints that it would.
void openURL(const std::string& address);

// True when the file can be opened for reading.
bool fileExists(const std::string& path);

template <typename T>
T clamp(T x, T lo, T hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

// The factor comes first.
inline double lerp(double t, double a, double b) { return a + t * (b - a); }

// Euclidean distance of two points of equal dimension.
double getLength(const std::vector<double>& a, const std::vector<double>& b);
// Unit vector from a to b.
std::vector<double> getDirection(const std::vector<double>& a, const std::vector<double>& b);

long long getCurrentUnixTime();

bool isDesktop();
bool isIOS();
bool isAndroid();
// The operating-system brand the checks read; tests may override it.
void setOsBrand(std::optional<std::string> brand);

// One argument of arrayConcat: a list (its items up to the first gap) or a single item.
template <typename T>
using ConcatArg = std::variant<T, std::vector<std::optional<T>>>;

template <typename T>
std::vector<T> arrayConcat(const std::vector<ConcatArg<T>>& args) {
    std::vector<T> out;
    for (const auto& arg : args) {
        if (const auto* list = std::get_if<std::vector<std::optional<T>>>(&arg)) {
            for (const auto& item : *list) {
                if (!item) break;
                out.push_back(*item);
            }
        } else {
            out.push_back(std::get<T>(arg));
        }
    }
    return out;
}

// A new map with the keys of every map argument; a later argument's value wins.
// Arguments that are not maps are given as nullopt and skipped.
template <typename K, typename V>
std::map<K, V> tableMerge(const std::vector<std::optional<std::map<K, V>>>& args) {
    std::map<K, V> out;
    for (const auto& m : args) {
        if (!m) continue;
        for (const auto& [k, v] : *m) out[k] = v;
    }
    return out;
}

template <typename K, typename V>
std::map<K, V> cloneTable(const std::map<K, V>& m) {
    return m;
}

// Frame clock: frameGap is the device time between the last two frames (unset before the
// first), lastFrame the device time of the last frame.
extern std::optional<double> frameGap;
extern double lastFrame;
// Sets lastFrame and starts the frame-clock thread; started before any other per-frame thread.
void startFrameClock();
// The length of the current frame step; a long frame counts as one nominal step.
double StepDelta();
// The longest step StepDelta gives.
constexpr double LONGEST_STEP = 0.1;
