#include "tools/bundlegen/audio/Tune.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

#include "tools/bundlegen/audio/Instruments.h"
#include "tools/bundlegen/kit/Rng.h"
#include "tools/bundlegen/writers/OggWriter.h"

namespace bundlegen {

namespace {

using Kind = Instruments::Kind;

enum class Drum { KICK, KICK_SOFT, SNARE, SNARE_SOFT, HAT, HAT_OPEN, CRASH };

struct Note {
    double beat, beats;
    int midi;
    Kind kind;
    double gain, pan;
    bool echoed = false;
};

struct Hit {
    double beat;
    Drum drum;
    double gain, pan;
};

struct Score {
    std::vector<Note> notes;
    std::vector<Hit> hits;
};

// Scale degrees of a major key: 0 is the tonic, 7 the tonic an octave up, -1 the leading note below.
int pitch(int tonic, int degree) {
    static const int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return tonic + 12 * octave + MAJOR[degree - 7 * octave];
}

bool inChord(int degree, int chord) {
    int above = ((degree - chord) % 7 + 7) % 7;
    return above == 0 || above == 2 || above == 4;
}

// A rhythm of one bar in beats; a negative length is a rest.
using Cell = std::vector<double>;

struct MelodyStyle {
    std::vector<Cell> cells;
    std::vector<Cell> endings;  // the last bar of a phrase, ending on a long note
    int low, high;              // the melody's range in degrees
};

// One sung line over bars `from` to 3 of four bars of chords: strong beats land on the chord's
// tones, the others step; a phrase ends on a chord tone held long. Notes carry degrees for now.
std::vector<Note> phrase(Rng& rng, const MelodyStyle& style, const int* chords, int from, int& degree, Kind kind) {
    std::vector<Note> out;
    for (int bar = from; bar < 4; ++bar) {
        const Cell& cell = bar == 3 ? style.endings[rng.range(0, static_cast<int>(style.endings.size()) - 1)]
                                    : style.cells[rng.range(0, static_cast<int>(style.cells.size()) - 1)];
        double beat = 0;
        for (size_t i = 0; i < cell.size(); ++i) {
            double length = std::abs(cell[i]);
            if (cell[i] > 0) {
                static const int STEPS[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
                int next = degree + STEPS[rng.range(0, 8)];
                if (next < style.low || next > style.high) next = degree + (next < style.low ? 2 : -2);
                bool strong = std::fmod(beat, 2.0) == 0 || (bar == 3 && i + 1 == cell.size());
                if (strong) {
                    // The nearest tone of the chord, looking up or down at random first.
                    int dir = rng.chance(0.5) ? 1 : -1;
                    for (int d = 0; d < 4; ++d) {
                        if (inChord(next + dir * d, chords[bar]) && next + dir * d >= style.low &&
                            next + dir * d <= style.high) {
                            next += dir * d;
                            break;
                        }
                        if (inChord(next - dir * d, chords[bar]) && next - dir * d >= style.low &&
                            next - dir * d <= style.high) {
                            next -= dir * d;
                            break;
                        }
                    }
                }
                degree = next;
                out.push_back({bar * 4 + beat, length * 0.92, degree, kind, rng.uniform(0.85, 1.0), 0.1, true});
            }
            beat += length;
        }
    }
    return out;
}

// A melody by form: a letter seen before repeats its phrase; a letter followed by "'" keeps the
// phrase's first two bars and finds a new ending.
void melody(Score& score, Rng& rng, const MelodyStyle& style, int tonic, const std::vector<int>& chords,
            const std::string& form, Kind kind, double gain) {
    std::map<char, std::vector<Note>> phrases;
    int degree = (style.low + style.high) / 2;
    int at = 0;
    for (size_t i = 0; i < form.size(); ++i) {
        char letter = form[i];
        bool variant = i + 1 < form.size() && form[i + 1] == '\'';
        if (letter == '\'') continue;
        if (chords.size() < static_cast<size_t>(at + 1) * 4) throw std::logic_error("the form outruns the chords");
        std::vector<Note> notes;
        if (!phrases.count(letter)) {
            notes = phrase(rng, style, &chords[at * 4], 0, degree, kind);
            phrases[letter] = notes;
        } else if (variant) {
            for (const Note& n : phrases[letter])
                if (n.beat < 8) notes.push_back(n);
            degree = notes.empty() ? degree : notes.back().midi;
            std::vector<Note> ending = phrase(rng, style, &chords[at * 4], 2, degree, kind);
            notes.insert(notes.end(), ending.begin(), ending.end());
        } else {
            notes = phrases[letter];
        }
        for (Note n : notes) {
            n.beat += at * 16;
            n.midi = pitch(tonic, n.midi);
            n.gain *= gain;
            score.notes.push_back(n);
        }
        if (!notes.empty()) degree = notes.back().midi;
        ++at;
    }
}

// The chord of a bar as three degrees close to the tonic.
std::vector<int> triad(int chord) {
    int root = chord >= 4 ? chord - 7 : chord;
    return {root, root + 2, root + 4};
}

void drumsBar(Score& score, Rng& rng, double bar, const std::vector<std::pair<double, Drum>>& pattern, double gain) {
    for (const auto& [beat, drum] : pattern) {
        bool hat = drum == Drum::HAT || drum == Drum::HAT_OPEN;
        // Hats lean on the beat and lighten in between, as a player's hand does.
        double accent = hat ? (std::fmod(beat, 1.0) == 0 ? 1.0 : 0.7) : 1.0;
        double pan = hat ? 0.35 : drum == Drum::CRASH ? -0.3 : 0.0;
        score.hits.push_back({bar * 4 + beat, drum, gain * accent * rng.uniform(0.88, 1.0), pan});
    }
}

void fill(Score& score, double bar, double gain) {
    for (int i = 0; i < 4; ++i)
        score.hits.push_back({bar * 4 + 3 + i * 0.25, Drum::SNARE, gain * (0.5 + i * 0.15), -0.05});
}

// The title tune: calm, a soft piano over pads and a gentle arpeggio, brushed drums.
Score menuScore(const Tune::Info& t) {
    Score s;
    Rng rng(9601);
    const int tonic = 60;  // C major
    const std::vector<int> chords = {0, 5, 3, 4, 0, 5, 3, 4, 3, 4, 2, 5, 0, 5, 1, 4};
    MelodyStyle style{
        {{2, 1, 1}, {1, 1, 2}, {1.5, 0.5, 2}, {3, 1}, {1, 1, 1, 1}, {2, -1, 1}}, {{2, 2}, {1, 1, 2}, {4}}, 7, 14};
    melody(s, rng, style, tonic, chords, "AA'BA'", Kind::PIANO, 0.5);
    static const int ARP[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int bar = 0; bar < t.bars; ++bar) {
        std::vector<int> tri = triad(chords[bar]);
        std::vector<int> arp = {tri[0], tri[1], tri[2], tri[0] + 7};
        for (int d : tri) s.notes.push_back({bar * 4.0, 3.7, pitch(tonic, d), Kind::PAD, 0.11, d % 2 ? 0.3 : -0.3});
        for (int i = 0; i < 8; ++i)
            s.notes.push_back({bar * 4 + i * 0.5, 0.45, pitch(tonic, arp[ARP[i]]), Kind::PIANO, 0.09, 0.4});
        int root = pitch(tonic - 24, chords[bar] >= 5 ? chords[bar] - 7 : chords[bar]);
        s.notes.push_back({bar * 4.0, 1.9, root, Kind::BASS, 0.4, 0});
        s.notes.push_back({bar * 4 + 2.0, 1.9, root + 7, Kind::BASS, 0.32, 0});
        drumsBar(s, rng, bar,
                 {{0, Drum::KICK_SOFT},
                  {2.5, Drum::KICK_SOFT},
                  {1, Drum::SNARE_SOFT},
                  {3, Drum::SNARE_SOFT},
                  {0, Drum::HAT},
                  {0.5, Drum::HAT},
                  {1, Drum::HAT},
                  {1.5, Drum::HAT},
                  {2, Drum::HAT},
                  {2.5, Drum::HAT},
                  {3, Drum::HAT},
                  {3.5, Drum::HAT}},
                 0.45);
    }
    return s;
}

// The first gameplay tune: bright and driving, a reedy lead over off-beat stabs, an eighth-note
// bass and four-on-the-floor drums.
Score olympianScore(const Tune::Info& t) {
    Score s;
    Rng rng(13601);
    const int tonic = 62;  // D major
    const std::vector<int> chords = {0, 4, 5, 3, 0, 4, 5, 3, 3, 0, 4, 5, 3, 0, 4, 4, 0, 4, 5, 3, 0, 4, 3, 4};
    MelodyStyle style{{{1, 0.5, 0.5, 1, 1},
                       {0.5, 0.5, 0.5, 0.5, 1, 1},
                       {1.5, 0.5, 1, 1},
                       {0.5, 0.5, 1, 0.5, 0.5, 1},
                       {1, 1, 1, -1},
                       {2, 1, 1}},
                      {{1, 1, 2}, {0.5, 0.5, 1, 2}, {1.5, 0.5, 2}},
                      5,
                      13};
    melody(s, rng, style, tonic, chords, "AA'BB'AA'", Kind::LEAD, 0.42);
    for (int bar = 0; bar < t.bars; ++bar) {
        std::vector<int> tri = triad(chords[bar]);
        for (double off : {0.5, 1.5, 2.5, 3.5})
            for (int d : tri) s.notes.push_back({bar * 4 + off, 0.22, pitch(tonic, d), Kind::PLUCK, 0.12, -0.3});
        int root = pitch(tonic - 24, chords[bar] >= 5 ? chords[bar] - 7 : chords[bar]);
        static const int OCTAVES[8] = {0, 0, 12, 0, 0, 0, 12, 0};
        for (int i = 0; i < 8; ++i)
            s.notes.push_back({bar * 4 + i * 0.5, 0.4, root + OCTAVES[i], Kind::DRIVE, i % 2 ? 0.3 : 0.38, 0});
        std::vector<std::pair<double, Drum>> pattern = {{0, Drum::KICK},  {1, Drum::KICK},       {2, Drum::KICK},
                                                        {3, Drum::KICK},  {1, Drum::SNARE},      {0.5, Drum::HAT},
                                                        {1.5, Drum::HAT}, {2.5, Drum::HAT_OPEN}, {3.5, Drum::HAT}};
        if (bar % 8 != 7) pattern.push_back({3, Drum::SNARE});
        for (double q = 0.25; q < 4; q += 0.5) pattern.push_back({q, Drum::HAT});
        // Each eight bars open with a cymbal after the fill that leads in.
        if (bar % 8 == 0) pattern.push_back({0, Drum::CRASH});
        drumsBar(s, rng, bar, pattern, 0.5);
        if (bar % 8 == 7) fill(s, bar, 0.5);
    }
    return s;
}

// The second gameplay tune: bouncy, a syncopated bass and kick under pads, stabs and a lead.
Score runScore(const Tune::Info& t) {
    Score s;
    Rng rng(12801);
    const int tonic = 57;  // A major
    const std::vector<int> chords = {5, 3, 0, 4, 5, 3, 0, 4, 3, 4, 2, 5, 3, 4, 0, 0, 5, 3, 0, 4, 5, 3, 1, 4};
    MelodyStyle style{{{0.5, 1, 0.5, 1, 1},
                       {1, 0.5, 0.5, 0.5, 0.5, 1},
                       {0.75, 0.75, 0.5, 1, 1},
                       {0.5, 0.5, 0.5, 0.5, 2},
                       {-0.5, 0.5, 1, 0.5, 0.5, 1}},
                      {{1, 1, 2}, {0.5, 0.5, 0.5, 0.5, 2}},
                      7,
                      15};
    melody(s, rng, style, tonic, chords, "AA'BB'AA'", Kind::LEAD, 0.4);
    for (int bar = 0; bar < t.bars; ++bar) {
        std::vector<int> tri = triad(chords[bar]);
        for (int d : tri) {
            s.notes.push_back({bar * 4.0, 3.8, pitch(tonic + 12, d), Kind::PAD, 0.07, d % 2 ? 0.35 : -0.35});
            for (double off : {1.5, 3.5})
                s.notes.push_back({bar * 4 + off, 0.3, pitch(tonic, d), Kind::PLUCK, 0.11, -0.25});
        }
        int root = pitch(tonic - 12, chords[bar] >= 5 ? chords[bar] - 7 : chords[bar]);
        const double bass[][3] = {{0, 1.4, 0}, {1.5, 0.45, 0}, {2, 0.9, 7}, {3, 0.45, 12}, {3.5, 0.45, 0}};
        for (const auto& b : bass)
            s.notes.push_back({bar * 4 + b[0], b[1], root + static_cast<int>(b[2]), Kind::DRIVE, 0.38, 0});
        std::vector<std::pair<double, Drum>> pattern = {
            {0, Drum::KICK}, {1.5, Drum::KICK}, {2, Drum::KICK}, {1, Drum::SNARE}, {3.5, Drum::HAT_OPEN}};
        if (bar % 8 != 7) pattern.push_back({3, Drum::SNARE});
        for (double q = 0; q < 3.5; q += 0.25) pattern.push_back({q, Drum::HAT});
        // Each eight bars open with a cymbal after the fill that leads in.
        if (bar % 8 == 0) pattern.push_back({0, Drum::CRASH});
        drumsBar(s, rng, bar, pattern, 0.5);
        if (bar % 8 == 7) fill(s, bar, 0.5);
    }
    return s;
}

Score score(const Tune::Info& t) {
    if (t.path == "music/m_title.ogg") return menuScore(t);
    if (t.path == "music/gameplay_olympian.ogg") return olympianScore(t);
    if (t.path == "music/m_gameplay1.ogg") return runScore(t);
    throw std::invalid_argument("no tune is composed for " + t.path);
}

const std::vector<float>& drumVoice(Drum d) {
    static const std::map<Drum, std::vector<float>> voices = {
        {Drum::KICK, Instruments::kick(false)},       {Drum::KICK_SOFT, Instruments::kick(true)},
        {Drum::SNARE, Instruments::snare(false, 21)}, {Drum::SNARE_SOFT, Instruments::snare(true, 22)},
        {Drum::HAT, Instruments::hat(false, 23)},     {Drum::HAT_OPEN, Instruments::hat(true, 24)},
        {Drum::CRASH, Instruments::crash(25)},
    };
    return voices.at(d);
}

}  // namespace

const std::vector<Tune::Info>& Tune::tunes() {
    static const std::vector<Info> list = {
        {"music/m_title.ogg", 96, 16},
        {"music/gameplay_olympian.ogg", 136, 24},
        {"music/m_gameplay1.ogg", 128, 24},
    };
    return list;
}

const Tune::Info* Tune::find(const std::string& path) {
    for (const Info& t : tunes())
        if (t.path == path) return &t;
    return nullptr;
}

size_t Tune::loopFrames(const Info& t) { return static_cast<size_t>(std::llround(t.bars * 4 * 60.0 / t.bpm * RATE)); }

LoopMix Tune::mix(const Info& t) {
    Score sc = score(t);
    const double framesPerBeat = 60.0 / t.bpm * RATE;
    auto frame = [&](double beat) { return std::llround(beat * framesPerBeat); };
    LoopMix dry(loopFrames(t), RATE), wet(loopFrames(t), RATE);
    // Notes of one pitch and length sound alike: each is synthesised once.
    std::map<std::tuple<Kind, int, long long>, std::vector<float>> voices;
    for (const Note& n : sc.notes) {
        auto key = std::make_tuple(n.kind, n.midi, std::llround(n.beats * 1000));
        auto it = voices.find(key);
        if (it == voices.end()) it = voices.emplace(key, Instruments::note(n.kind, n.midi, n.beats * 60 / t.bpm)).first;
        (n.echoed ? wet : dry).add(frame(n.beat), it->second, n.gain, n.pan);
    }
    // A dotted-eighth echo on the melody, bouncing between the sides.
    wet.echo(0.75 * 60 / t.bpm, 0.35, 0.3);
    dry.add(wet, 1.0);
    for (const Hit& h : sc.hits) dry.add(frame(h.beat), drumVoice(h.drum), h.gain, h.pan);
    dry.normalize(PEAK_DB);
    return dry;
}

std::vector<uint8_t> Tune::ogg(const Info& t) { return OggWriter::encode(mix(t).interleaved(), 2, RATE, QUALITY); }

}  // namespace bundlegen
