#include "tools/bundlegen/audio/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

#include "tools/bundlegen/audio/Instruments.h"
#include "tools/bundlegen/audio/Synth.h"
#include "tools/bundlegen/kit/Rng.h"

namespace bundlegen {

namespace {

using Env = Synth::Envelope;
constexpr double PI = std::numbers::pi;

// Noise through a resonant band whose centre glides exponentially from f0 to f1 and on to
// f2 (two state-variable filters in a row, retuned every sample), shaped by `env`.
std::vector<float> sweptNoise(double seconds, double f0, double f1, double f2, double damping, const Env& env,
                              uint64_t seed) {
    const int rate = Synth::RATE;
    Rng rng(seed);
    size_t n = static_cast<size_t>(seconds * rate);
    std::vector<float> out(n);
    double low[2] = {0, 0}, band[2] = {0, 0};
    for (size_t i = 0; i < n; ++i) {
        double u = static_cast<double>(i) / static_cast<double>(n);
        double hz = u < 0.5 ? f0 * std::pow(f1 / f0, u * 2) : f1 * std::pow(f2 / f1, u * 2 - 1);
        double f = 2 * std::sin(PI * std::min(hz, rate / 7.0) / rate);
        double x = rng.uniform(-1, 1);
        for (int k = 0; k < 2; ++k) {
            double high = x - low[k] - damping * band[k];
            band[k] += f * high;
            low[k] += f * band[k];
            x = band[k];
        }
        out[i] = static_cast<float>(x * env.at(static_cast<double>(i) / rate, seconds));
    }
    return out;
}

// A struck tone of harmonics 1, 2 and 3: the jingles' and chimes' mallet.
void mallet(Synth& s, double start, int note, double length, double level) {
    double hz = Instruments::hz(note);
    s.sine(start, length, hz, hz, level, {0.004, length * 0.35, 0.03});
    s.sine(start, length * 0.6, hz * 2, hz * 2, level * 0.3, {0.002, length * 0.15, 0.02});
    s.sine(start, length * 0.3, hz * 3, hz * 3, level * 0.12, {0.002, length * 0.08, 0.02});
}

// A chime: a mallet with a slightly inharmonic shimmer above it.
void chime(Synth& s, double start, int note, double length, double level) {
    mallet(s, start, note, length, level);
    double hz = Instruments::hz(note);
    s.sine(start, length, hz * 4.07, hz * 4.07, level * 0.08, {0.001, length * 0.12, 0.02});
}

// Short bursts of band noise at random moments over `spread` seconds, thinning out.
void crackle(Synth& s, double start, double spread, int bursts, double low, double high, double level, uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < bursts; ++i) {
        double at = start + spread * std::pow(rng.next(), 1.6);
        double length = rng.uniform(0.008, 0.03);
        double fade = 1.0 - (at - start) / (spread * 1.3);
        s.noise(at, length, low, high, level * fade * rng.uniform(0.5, 1.0), {0.001, length / 3, 0.003}, rng.nextRaw());
    }
}

Synth coin(int note) {
    // A quick rise into a bright ping, then a second ping a fourth above: "bling".
    Synth s(0.4);
    double hz = Instruments::hz(note), up = Instruments::hz(note + 5);
    s.sine(0, 0.03, hz * 0.75, hz, 0.6, {0.002, 0, 0.004});
    s.sine(0.028, 0.14, hz, hz, 0.6, {0.002, 0.05, 0.02});
    s.sine(0.07, 0.33, up, up, 0.7, {0.003, 0.1, 0.05});
    s.sine(0.07, 0.18, up * 2, up * 2, 0.15, {0.002, 0.04, 0.03});
    return s;
}

Synth lifePickup() {
    // A warm rising sparkle for the heart: three quick notes up with a shimmer.
    Synth s(0.6);
    const int notes[] = {76, 81, 88};
    for (int i = 0; i < 3; ++i)
        s.sine(i * 0.06, 0.45, Instruments::hz(notes[i]), Instruments::hz(notes[i]), 0.5, {0.005, 0.14, 0.05});
    s.noise(0.1, 0.4, 6000, 12000, 0.08, {0.05, 0.12, 0.1}, 71);
    return s;
}

Synth purchaseSuccess() {
    // An obstacle cleared: a soft pop and a two-note ping up.
    Synth s(0.45);
    s.noise(0, 0.03, 300, 3000, 0.6, {0.001, 0.008, 0.01}, 5);
    mallet(s, 0.01, 84, 0.2, 0.5);
    mallet(s, 0.09, 91, 0.35, 0.6);
    return s;
}

Synth notEnoughCoins() {
    // A purchase refused: two short, dull notes stepping down, soft enough not to scold.
    Synth s(0.32);
    for (int i = 0; i < 2; ++i) {
        double hz = Instruments::hz(i == 0 ? 55 : 50);
        double start = i * 0.13;
        s.sine(start, 0.14, hz, hz * 0.97, 0.55, {0.004, 0.04, 0.08});
        s.sine(start, 0.14, hz * 2, hz * 1.94, 0.18, {0.004, 0.03, 0.08});
    }
    return s;
}

Synth click() {
    // A tick with a little wooden body under it.
    Synth s(0.1);
    s.sine(0, 0.05, 2300, 1700, 1.0, {0.0005, 0.007, 0.01});
    s.sine(0, 0.07, 950, 800, 0.5, {0.0005, 0.012, 0.02});
    s.noise(0, 0.01, 3000, 9000, 0.3, {0.0005, 0.002, 0.004}, 9);
    return s;
}

Synth menuSlide() {
    // The menu's buttons slide in: a soft, low swish with a hint of a gliding tone.
    Synth s(0.4);
    s.mix(0, sweptNoise(0.4, 500, 1400, 700, 0.9, {0.12, 0, 0.22}, 13), 0.8);
    s.sine(0.02, 0.36, 280, 420, 0.08, {0.1, 0, 0.2});
    return s;
}

Synth achievementChime() {
    Synth s(1.3);
    const int notes[] = {88, 92, 95};  // E, G sharp, B: a major triad upwards
    for (int i = 0; i < 3; ++i) chime(s, i * 0.12, notes[i], 1.3 - i * 0.12, 0.5);
    return s;
}

Synth gameOver() {
    // The run is over: a bright V-I cadence that lands on a held major chord.
    Synth s(1.8);
    const int lead[] = {67, 71, 74};  // G B D
    for (int i = 0; i < 3; ++i) mallet(s, i * 0.14, lead[i], 0.3, 0.45);
    for (int note : {72, 76, 79, 84}) mallet(s, 0.44, note, 1.36, 0.32);
    s.sine(0.44, 1.3, Instruments::hz(48), Instruments::hz(48), 0.25, {0.01, 0.6, 0.3});
    return s;
}

Synth lostEnergy() {
    // Lives gone: four notes falling by semitones, the last one held and wobbling.
    Synth s(1.3);
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) mallet(s, i * 0.2, notes[i], 0.26, 0.5);
    double hz = Instruments::hz(64);
    for (int k = 0; k < 6; ++k) {
        // A slow vibrato made of short overlapping glides around the note.
        double from = hz * (k % 2 ? 0.985 : 1.015), to = hz * (k % 2 ? 1.015 : 0.985);
        s.sine(0.6 + k * 0.11, 0.13, from, to, 0.45 * (1 - k * 0.13), {0.02, 0, 0.03});
    }
    return s;
}

Synth airportChime() {
    // Ding-dong: a high and a lower bell, the old announcement call.
    Synth s(1.6);
    chime(s, 0, 76, 0.9, 0.5);
    chime(s, 0.55, 72, 1.05, 0.5);
    return s;
}

Synth ice(uint64_t seed) {
    // Glass-like: a sharp crack, high crackle of shards and a few bright inharmonic rings.
    Rng rng(seed);
    Synth s(0.55);
    s.noise(0, 0.02, 3000, 0, 0.9, {0.0005, 0.006, 0.005}, rng.nextRaw());
    crackle(s, 0.005, 0.3, 22, 2500, 11000, 0.6, rng.nextRaw());
    for (int i = 0; i < 4; ++i) {
        double hz = rng.uniform(2200, 6200);
        s.sine(rng.uniform(0, 0.05), 0.45, hz, hz * 0.995, rng.uniform(0.08, 0.16),
               {0.001, rng.uniform(0.06, 0.16), 0.05});
    }
    return s;
}

Synth woodenBox(double knockHz, uint64_t seed) {
    // A hollow low knock, then planks cracking apart.
    Synth s(0.5);
    s.sine(0, 0.2, knockHz * 1.5, knockHz, 0.9, {0.001, 0.04, 0.03});
    s.noise(0, 0.05, 150, 1800, 0.7, {0.001, 0.015, 0.02}, seed);
    crackle(s, 0.02, 0.3, 14, 700, 3500, 0.6, seed + 1);
    return s;
}

Synth barrierClang(double hz, uint64_t seed) {
    // A struck metal boom: a hard transient and the partials of a bar, the lowest ringing on.
    Synth s(1.1);
    s.noise(0, 0.015, 1200, 8000, 0.7, {0.0005, 0.004, 0.005}, seed);
    const double partials[][3] = {{1.0, 0.6, 0.45}, {2.76, 0.35, 0.18}, {5.40, 0.2, 0.08}, {8.93, 0.1, 0.04}};
    for (const auto& p : partials) s.sine(0, 1.1, hz * p[0], hz * p[0], p[1], {0.001, p[2], 0.1});
    return s;
}

Synth fenceRattle(double interval, uint64_t seed) {
    // The fence's panels knock against each other, ever faster and softer.
    Rng rng(seed);
    Synth s(0.6);
    double at = 0, level = 0.9, gap = interval;
    for (int i = 0; i < 12 && at < 0.5; ++i) {
        s.noise(at, 0.02, 600, 4500, level, {0.0005, 0.006, 0.006}, rng.nextRaw());
        s.sine(at, 0.05, 900 * rng.uniform(0.95, 1.05), 880, level * 0.25, {0.0005, 0.015, 0.01});
        at += gap;
        gap *= 0.85;
        level *= 0.86;
    }
    return s;
}

Synth washerCrash(bool doorPops, uint64_t seed) {
    // A heavy box landing: a low thud, its panels rattling, and for the second the glass door
    // popping out with a small tinkle.
    Synth s(0.85);
    s.sine(0, 0.35, 95, 42, 1.0, {0.002, 0.1, 0.05});
    s.noise(0, 0.12, 0, 500, 0.8, {0.002, 0.04, 0.04}, seed);
    crackle(s, 0.03, 0.5, 24, 300, 3000, 0.45, seed + 1);
    if (doorPops) {
        s.noise(0.12, 0.015, 2000, 9000, 0.5, {0.0005, 0.004, 0.005}, seed + 2);
        crackle(s, 0.13, 0.3, 10, 4000, 12000, 0.3, seed + 3);
    }
    return s;
}

Synth cameraWhirr(double from, double to, uint64_t seed) {
    // A latch clicking, then the camera's little motor spinning up or down.
    Synth s(0.55);
    s.noise(0, 0.008, 2000, 9000, 0.2, {0.0005, 0.002, 0.003}, seed);
    s.sine(0, 0.03, 1900, 1400, 0.6, {0.0005, 0.006, 0.01});
    for (int k = 1; k <= 5; ++k) s.sine(0.04, 0.45, from * k, to * k, 0.3 / k, {0.04, 0, 0.12});
    s.noise(0.04, 0.45, 1500, 4000, 0.06, {0.04, 0, 0.12}, seed + 1);
    return s;
}

Synth photoShutter() {
    // Shutter open, a short mechanical rush, shutter closed.
    Synth s(0.25);
    s.noise(0, 0.01, 1500, 9000, 0.9, {0.0005, 0.003, 0.004}, 41);
    s.sine(0, 0.02, 2600, 2000, 0.3, {0.0005, 0.005, 0.005});
    s.noise(0.01, 0.06, 1000, 5000, 0.2, {0.005, 0.02, 0.02}, 42);
    s.noise(0.075, 0.012, 1200, 8000, 1.0, {0.0005, 0.004, 0.005}, 43);
    s.sine(0.075, 0.04, 1800, 1200, 0.3, {0.0005, 0.01, 0.01});
    return s;
}

Synth whoosh(double seconds, double f0, double f1, double f2, uint64_t seed) {
    Synth s(seconds);
    s.mix(0, sweptNoise(seconds, f0, f1, f2, 0.3, {seconds * 0.45, 0, seconds * 0.5}, seed), 1.0);
    return s;
}

Synth fastStart() {
    // The rocket: a long whoosh up with a low rumble under it.
    Synth s(1.0);
    s.mix(0, sweptNoise(1.0, 300, 1800, 3500, 0.3, {0.15, 0, 0.6}, 61), 1.0);
    s.noise(0, 1.0, 40, 220, 0.9, {0.05, 0.5, 0.3}, 62);
    return s;
}

Synth windowSwish(bool opening) {
    // Screens open with a soft rising swish and close with a falling one and a soft landing.
    Synth s(0.35);
    if (opening) {
        s.mix(0, sweptNoise(0.35, 500, 1200, 2600, 0.8, {0.15, 0, 0.15}, 51), 1.0);
        s.sine(0.03, 0.3, 380, 620, 0.06, {0.12, 0, 0.12});
    } else {
        s.mix(0, sweptNoise(0.3, 2600, 1200, 500, 0.8, {0.1, 0, 0.12}, 52), 1.0);
        s.sine(0.02, 0.26, 620, 380, 0.06, {0.1, 0, 0.1});
        s.sine(0.26, 0.08, 140, 90, 0.25, {0.002, 0.02, 0.03});
    }
    return s;
}

const std::map<std::string, std::function<Synth()>>& recipes() {
    static const std::map<std::string, std::function<Synth()>> table = {
        {"sounds/coin_01.ogg", [] { return coin(88); }},
        {"sounds/coin_02.ogg", [] { return coin(90); }},
        {"sounds/coin_03.ogg", [] { return coin(92); }},
        {"sounds/coin_04.ogg", [] { return coin(95); }},
        {"sounds/life_01.ogg", lifePickup},
        {"sounds/purchase_success.ogg", purchaseSuccess},
        {"sounds/click_02.ogg", click},
        {"sounds/not_enough_coins.ogg", notEnoughCoins},
        {"sounds/main_menu_buttons_slide.ogg", menuSlide},
        {"sounds/achievement_appear.ogg", achievementChime},
        {"sounds/Victory_01.ogg", gameOver},
        {"sounds/Loose_02.ogg", lostEnergy},
        {"sounds/Airport_02.ogg", airportChime},
        {"sounds/ice_01.ogg", [] { return ice(101); }},
        {"sounds/ice_02.ogg", [] { return ice(102); }},
        {"sounds/ice_03.ogg", [] { return ice(103); }},
        {"sounds/ice_04.ogg", [] { return ice(104); }},
        {"sounds/wooden_box_01.ogg", [] { return woodenBox(130, 201); }},
        {"sounds/wooden_box_02.ogg", [] { return woodenBox(105, 202); }},
        {"sounds/shlagb_01.ogg", [] { return barrierClang(420, 301); }},
        {"sounds/shlagb_02.ogg", [] { return barrierClang(355, 302); }},
        {"sounds/fence_01.ogg", [] { return fenceRattle(0.06, 401); }},
        {"sounds/fence_02.ogg", [] { return fenceRattle(0.045, 402); }},
        {"sounds/stiralka_break_01.ogg", [] { return washerCrash(false, 501); }},
        {"sounds/stiralka_break_02.ogg", [] { return washerCrash(true, 502); }},
        {"sounds/camera_01.ogg", [] { return cameraWhirr(180, 260, 601); }},
        {"sounds/camera_02.ogg", [] { return cameraWhirr(260, 170, 602); }},
        {"sounds/photo.ogg", photoShutter},
        {"sounds/woosh_02.ogg", [] { return whoosh(0.35, 500, 2500, 900, 701); }},
        {"sounds/woosh_03.ogg", [] { return whoosh(0.3, 2200, 1100, 500, 702); }},
        {"sounds/whoosh.ogg", fastStart},
        {"sounds/window_open.ogg", [] { return windowSwish(true); }},
        {"sounds/window_close.ogg", [] { return windowSwish(false); }},
    };
    return table;
}

}  // namespace

std::vector<std::string> SoundEffects::paths() {
    std::vector<std::string> out;
    for (const auto& [path, recipe] : recipes()) out.push_back(path);
    return out;
}

bool SoundEffects::has(const std::string& path) { return recipes().count(path) > 0; }

double SoundEffects::loudestDb(const std::vector<float>& samples, int rate) {
    size_t window = static_cast<size_t>(LOUDNESS_WINDOW * rate);
    size_t hop = std::max<size_t>(1, window / 4);
    double best = 0;
    for (size_t from = 0; from < samples.size(); from += hop) {
        size_t to = std::min(samples.size(), from + window);
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        best = std::max(best, sum / static_cast<double>(window));
        if (to == samples.size()) break;
    }
    return 10 * std::log10(best + 1e-12);
}

std::vector<uint8_t> SoundEffects::ogg(const std::string& path) {
    auto it = recipes().find(path);
    if (it == recipes().end()) throw std::invalid_argument("no sound effect for " + path);
    Synth s = it->second();
    s.normalize(PEAK_DB);
    // Sparse crackles and ticks at the peak level sound far softer than a tone: drive them
    // until their loudest moment matches the others.
    Synth clean = s;
    for (double gain = 2; loudestDb(s.samples(), s.rate()) < LOUDNESS_FLOOR_DB && gain <= 32; gain *= 1.5) {
        s = clean;
        s.drive(gain);
        s.normalize(PEAK_DB);
    }
    return s.ogg();
}

}  // namespace bundlegen
