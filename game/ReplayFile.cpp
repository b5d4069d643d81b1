/*
 * Turns a replay into text and back. write puts out six header lines, then steps and events merged
 * by frame, then an end line with the end frame, the line count, the state digest and a SHA-1 of
 * all the text before it. read checks the format, the end line, the checksum and the count before
 * it trusts the header, then compares version and settings, and parses the remaining lines last.
 * The first check that fails sets the error and returns nothing.
 */
#include "game/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "config/DebugFlags.h"
#include "engine/io/Sha1.h"

namespace {
constexpr const char* MAGIC = "ski-replay";

// These names are written into files, so changing one makes existing replays unreadable.
const char* kindName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::TOUCH:
            return "touch";
        case InputEvent::Kind::BACK:
            return "back";
        case InputEvent::Kind::SESSION_START:
            return "session-start";
        case InputEvent::Kind::SESSION_END:
            return "session-end";
        case InputEvent::Kind::SWITCH_MODE:
            return "switch-mode";
    }
    return "";
}

// Searches through kindName, so both directions share one set of names. A new kind must be added
// to this list as well, or it can be written but not read.
std::optional<InputEvent::Kind> kindOf(const std::string& name) {
    for (auto kind : {InputEvent::Kind::TOUCH, InputEvent::Kind::BACK, InputEvent::Kind::SESSION_START,
                      InputEvent::Kind::SESSION_END, InputEvent::Kind::SWITCH_MODE})
        if (name == kindName(kind)) return kind;
    return std::nullopt;
}

// Seventeen digits bring every double back bit for bit.
std::string exact(double v) {
    // The longest result has 24 characters, as in -1.7976931348623157e+308, so it fits with its
    // terminator.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// The number must take up the whole text and fit T: "12x", " 12", "+12" and a value too large all
// fail.
template <typename T>
bool whole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// strtod also takes "inf" and "nan", which is why readStep tests for a finite value on top of
// this.
bool real(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Everything after the first word and its space.
std::string rest(const std::string& line) {
    auto space = line.find(' ');
    return space == std::string::npos ? "" : line.substr(space + 1);
}

bool readStep(const std::vector<std::string>& w, ReplayFile::Step& step) {
    // The word count is tested first, since the later tests index into w. Steps start at frame 1,
    // while events may have frame 0.
    return w.size() == 3 && w[0] == "s" && whole(w[1], step.frame) && step.frame > 0 && real(w[2], step.seconds) &&
           std::isfinite(step.seconds) && step.seconds >= 0;
}

bool readEvent(const std::vector<std::string>& w, ReplayFile::Event& event) {
    // "p" marks an input that came in phase one, "b" one that came outside it. The line "e 12 p
    // back" is a BACK at frame 12 in phase one.
    if (w.size() < 4 || w[0] != "e" || !whole(w[1], event.frame) || event.frame < 0 || (w[2] != "b" && w[2] != "p"))
        return false;
    event.inPhaseOne = w[2] == "p";
    auto kind = kindOf(w[3]);
    if (!kind) return false;
    InputEvent& in = event.input;
    in.kind = *kind;
    switch (*kind) {
        case InputEvent::Kind::TOUCH:
            return w.size() == 9 && whole(w[4], in.type) && whole(w[5], in.id) && real(w[6], in.position.x) &&
                   real(w[7], in.position.y) && whole(w[8], in.tapCount);
        // The mode must be a single word, as the line is split at spaces. "e 40 b switch-mode
        // game1 1" gives the mode game1 with force on; any flag but 0 or 1 is refused.
        case InputEvent::Kind::SWITCH_MODE:
            in.mode = w.size() == 6 ? w[4] : "";
            in.force = w.size() == 6 && w[5] == "1";
            return w.size() == 6 && (w[5] == "0" || w[5] == "1");
        default:
            return w.size() == 4;
    }
}
}  // namespace

// read compares this text as a whole, so a replay made with either flag different is refused.
std::string ReplayFile::currentSettings() {
    return std::string("debug=") + (DEBUG ? "1" : "0") + " godmode=" + (GODMODE ? "1" : "0");
}

std::string ReplayFile::write() const {
    std::ostringstream out;
    // read finds these lines by position as well as by key, so their order is part of the format.
    out << MAGIC << " " << FORMAT << "\n"
        << "game " << gameVersion << "\n"
        << "settings " << settings << "\n"
        << "seed " << seed << "\n"
        << "screen " << width << " " << height << "\n"
        << "save " << save << "\n";
    // Both kinds in frame order; a frame's step before the events of that frame number.
    size_t step = 0;
    // The position in steps is kept between calls, so steps must be in frame order. With steps at
    // 3 and 8 and one event at 5, the output is step 3, the event, then step 8.
    auto stepsUpTo = [&](long long frame) {
        for (; step < steps.size() && steps[step].frame <= frame; ++step)
            out << "s " << steps[step].frame << " " << exact(steps[step].seconds) << "\n";
    };
    for (const Event& e : events) {
        stepsUpTo(e.frame);
        const InputEvent& in = e.input;
        out << "e " << e.frame << (e.inPhaseOne ? " p " : " b ") << kindName(in.kind);
        if (in.kind == InputEvent::Kind::TOUCH)
            out << " " << in.type << " " << in.id << " " << exact(in.position.x) << " " << exact(in.position.y) << " "
                << in.tapCount;
        if (in.kind == InputEvent::Kind::SWITCH_MODE) out << " " << in.mode << " " << (in.force ? 1 : 0);
        out << "\n";
    }
    // Writes the steps that follow the last event. The end line counts all steps, so none may lie
    // beyond endFrame, or the count would not match when read.
    stepsUpTo(endFrame);
    std::string body = out.str();
    return body + "end " + std::to_string(endFrame) + " " + std::to_string(events.size() + steps.size()) + " " +
           stateDigest + " " + engine::sha1Hex(body) + "\n";
}

std::optional<ReplayFile> ReplayFile::read(const std::string& text, const std::string& gameVersion,
                                           std::string& error) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    auto first = lines.empty() ? std::vector<std::string>{} : words(lines[0]);
    int format = 0;
    if (first.size() != 2 || first[0] != MAGIC || !whole(first[1], format)) {
        error = "not a replay file";
        return std::nullopt;
    }
    // Tested before the checksum, so a file of another format is named as such and not called
    // damaged.
    if (format < FIRST_FORMAT || format > FORMAT) {
        error = "replay format " + first[1] + ", this game reads formats " + std::to_string(FIRST_FORMAT) + " to " +
                std::to_string(FORMAT);
        return std::nullopt;
    }
    // The end line closes a whole file: without it the file was cut short.
    const std::string& last = lines.back();
    auto end = words(last);
    // The text cannot be empty here, as the first line has already matched. The final newline is
    // required because the body is measured with it.
    if (text.back() != '\n' || end.size() != 5 || end[0] != "end") {
        error = "replay file is truncated";
        return std::nullopt;
    }
    // Cuts off the end line and its newline, leaving exactly the text that write hashed.
    std::string body = text.substr(0, text.size() - last.size() - 1);
    if (engine::sha1Hex(body) != end[4]) {
        error = "replay file is damaged (its checksum does not match)";
        return std::nullopt;
    }
    ReplayFile file;
    size_t count = 0;
    // Seven lines are the six of the header and the end line: a file of 10 lines must state a
    // count of 3. Testing for fewer than 7 first keeps the unsigned subtraction from wrapping.
    if (lines.size() < 7 || !whole(end[1], file.endFrame) || !whole(end[2], count) || count != lines.size() - 7) {
        error = "replay file is damaged (its event count does not match)";
        return std::nullopt;
    }
    file.stateDigest = end[3];
    auto header = [&](size_t i, const char* key) {
        bool ok = lines[i].rfind(std::string(key) + " ", 0) == 0;
        if (!ok) error = "replay file is damaged at line " + std::to_string(i + 1);
        return ok;
    };
    // The chain stops at the first wrong line, so the error names that one, counted from 1.
    if (!header(1, "game") || !header(2, "settings") || !header(3, "seed") || !header(4, "screen") ||
        !header(5, "save"))
        return std::nullopt;
    file.gameVersion = rest(lines[1]);
    file.settings = rest(lines[2]);
    file.save = rest(lines[5]);
    auto screen = words(lines[4]);
    // The screen line has three words because its key is still the first of them.
    if (!whole(rest(lines[3]), file.seed) || screen.size() != 3 || !whole(screen[1], file.width) ||
        !whole(screen[2], file.height)) {
        error = "replay file is damaged in its seed or screen line";
        return std::nullopt;
    }
    // Comes after the checksum, so a damaged version line is not reported as another version.
    if (file.gameVersion != gameVersion) {
        error = "replay recorded by Ski " + file.gameVersion + ", this is Ski " + gameVersion;
        return std::nullopt;
    }
    if (file.settings != currentSettings()) {
        error = "replay recorded with build settings " + file.settings + ", this build has " + currentSettings();
        return std::nullopt;
    }
    // Frames may repeat but not go back. A step and two events at frame 5 are accepted; a second
    // step at 5, or an event at 4 after them, is refused.
    long long previous = 0;
    for (size_t i = 6; i + 1 < lines.size(); ++i) {
        auto w = words(lines[i]);
        Event event;
        Step step;
        // In format 1 a step line is tried as an event and refused, because it does not begin with
        // "e". An empty line fails the same way, having too few words.
        bool isStep = format >= 2 && !w.empty() && w[0] == "s";
        // A step comes once a frame, and never later than the recorded end.
        bool ok = isStep ? readStep(w, step) && step.frame >= previous && step.frame <= file.endFrame &&
                               (file.steps.empty() || step.frame > file.steps.back().frame)
                         : readEvent(w, event) && event.frame >= previous && event.frame <= file.endFrame;
        if (!ok) {
            error = "replay file is damaged at line " + std::to_string(i + 1);
            return std::nullopt;
        }
        previous = isStep ? step.frame : event.frame;
        if (isStep)
            file.steps.push_back(step);
        else
            file.events.push_back(std::move(event));
    }
    return file;
}
