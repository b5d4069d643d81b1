/*
 * Holds the table of commands a test script can give the game, together with the parsing of their
 * arguments. Each entry gives a form, a help text, the parameters it takes, whether it counts as
 * input, and a handler. readArgs checks a command's words against those parameters and fills Args,
 * which the handler then reads by position, so it has to run first: handlers cast, divide and
 * index relying on the ranges it enforced. A handler acts on the runner and its game and returns
 * true, or returns false with a reason in the error string. Frames advance only where a handler
 * asks for them.
 */
#include "automation/ScriptCommands.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>

#include "automation/ScriptRunner.h"
#include "automation/TouchGesture.h"
#include "config/Config.h"
#include "engine/platform/Engine.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/InputEvent.h"
#include "game/PhotoMode.h"
#include "game/objects/GameObject.h"
#include "services/TouchInputService.h"
#include "touches/Touch.h"

namespace script {
namespace {
// Reached when a script leaves out the count of an until command. The help text of "until" spells
// the 3600 out by hand, so the two have to change together.
constexpr long long DEFAULT_UNTIL_FRAMES = 3600;
// Bounds of what a script may ask: a count of a billion frames is about six simulated months.
constexpr long long MAX_COUNT = 1'000'000'000;

// Any finite decimal or hexadecimal number, subnormal ones included.
bool number(const std::string& s, double& out) {
    // Unlike stod, strtod returns a subnormal result (flagged only in errno); an overflow is infinite.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be consumed, so "12px" fails although strtod reads 12 from it. The
    // finite check turns away "inf", "nan" and overflows such as "1e999".
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// A whole number within [low, high]; written as any number that is one ("1e3" is 1000).
bool integer(const std::string& s, long long low, long long high, long long& out) {
    double v;
    // The range is checked on the double, before the cast below, because converting a double that
    // long long cannot hold is undefined. The bounds used here stay far below 2^53, so they are
    // exact as doubles.
    if (!number(s, v) || v != std::floor(v) || v < static_cast<double>(low) || v > static_cast<double>(high))
        return false;
    out = static_cast<long long>(v);
    return true;
}

// Takes any text at all; whether the word names a real mode, slot or object kind only shows when
// the handler uses it.
constexpr Param WORD{.kind = Param::WORD};
constexpr Param NUMBER{.kind = Param::NUMBER};                              // any finite number
// The limits are those of int, so the handlers' cast of the finger to int loses nothing.
constexpr Param ID{.kind = Param::WHOLE, .low = INT_MIN, .high = INT_MAX};  // a touch's finger
constexpr Param COUNT{.kind = Param::WHOLE, .low = 0, .high = MAX_COUNT};
// The fallback bypasses the range check, since that is applied only to a word the script gave; it
// has to lie within the limits by itself.
constexpr Param optionalCount(long long low, long long fallback) {
    return {.kind = Param::WHOLE, .optional = true, .low = low, .high = MAX_COUNT, .fallback = fallback};
}
// The words are one string separated by bars, as in "down|move|up". Only a view of it is kept, so
// the text must outlive the parameter, as a string literal does.
constexpr Param choice(std::string_view words, bool optional = false) {
    return {.kind = Param::CHOICE, .optional = optional, .choices = words};
}

// Compares the word with one segment at a time. For "down|move|up" the segments start at 0, 5 and
// 10; after the last no bar is found, and the search ends. Whole segments are compared, so neither
// "do" nor "down|move" matches.
bool oneOf(std::string_view choices, const std::string& word) {
    for (size_t from = 0;;) {
        size_t bar = choices.find('|', from);
        if (choices.substr(from, bar == std::string_view::npos ? bar : bar - from) == word) return true;
        if (bar == std::string_view::npos) return false;
        from = bar + 1;
    }
}

// Takes a word as its parameter reads it; a number is left in `value`.
bool take(const Param& param, const std::string& word, double& value) {
    long long whole = 0;
    switch (param.kind) {
        case Param::WORD:
            return true;
        case Param::NUMBER:
            return number(word, value);
        case Param::CHOICE:
            return oneOf(param.choices, word);
        case Param::WHOLE:
            if (!integer(word, param.low, param.high, whole)) return false;
            value = static_cast<double>(whole);
            return true;
    }
    return false;
}

// Advances frame by frame until `reached` holds, asking before each frame and after the last
// of at most `limit`.
template <class Reached>
bool advanceUntil(Game& game, long long limit, Reached reached) {
    // The loop runs limit + 1 times but advances only limit frames: with a limit of 3 it asks four
    // times and plays three frames. A limit of 0 asks once and plays none.
    for (long long i = 0; i <= limit; ++i) {
        if (reached()) return true;
        if (i < limit) game.frame();
    }
    return false;
}
}  // namespace

// The word at index 0 is the command itself, so parameter i reads word i + 1. For "until menu" the
// second parameter is not given: it is optional, so it gets an empty word and the value 3600.
// Words beyond the last parameter are not looked at here.
bool readArgs(const std::vector<Param>& params, const std::vector<std::string>& w, Args& args) {
    for (size_t i = 0; i < params.size(); ++i) {
        bool given = i + 1 < w.size();
        double value = static_cast<double>(params[i].fallback);
        // A given word must parse even when its parameter is optional; a bad count is refused, not
        // replaced by the default.
        if (given ? !take(params[i], w[i + 1], value) : !params[i].optional) return false;
        // Both lists get one entry for each parameter, whatever its kind, so one index fits words
        // and values alike. Entries are appended, so args has to arrive empty.
        args.words.push_back(given ? w[i + 1] : "");
        args.values.push_back(value);
    }
    return true;
}

// The result is false every time, so a handler can set its reason and fail in a single return
// statement.
bool fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

bool usage(std::string& error, const std::string& form) { return fail(error, "usage: " + form); }
}  // namespace script

// The commands in the order the help lists them; a new command is one more entry.
const std::vector<script::Command>& ScriptRunner::_commands() {
    using namespace script;
    // Builds the handler for one touch type. The type is captured by value, because the handler
    // lives on in the static table after this call has returned.
    auto touch = [](int type) {
        return [type](ScriptRunner& r, const Args& a, std::string&) {
            r._touch(type, static_cast<int>(a.whole(0)), a.number(1), a.number(2));
            return true;
        };
    };
    // Static, like the target helper below, so that the handlers can use it without capturing it.
    static const auto tap = [](ScriptRunner& r, engine::Vec2 at) {
        r._touch(Touch::TOUCH_DOWN, 1, at.x, at.y);
        r._touch(Touch::TOUCH_UP, 1, at.x, at.y);
    };
    // The leftmost object of that kind a touch can reach, and the point it is touched at.
    struct Target {
        std::shared_ptr<GameObject> object;
        engine::Vec2 point;
    };
    static const auto target = [](ScriptRunner& r, const std::string& command, const std::string& type,
                                  std::string& error) -> std::optional<Target> {
        // Two cases end in the same error: no visible object of that kind, and one that has no
        // point to touch. The reason is already set then, so callers just return false.
        auto object = r._visibleObject(type);
        auto point = object ? TouchGesture::touchPoint(*object) : std::nullopt;
        if (!point) {
            error = command + " " + type + ": no active object of that kind on screen";
            return std::nullopt;
        }
        return Target{object, *point};
    };
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<script::Command> commands = {
        {"frames N",
         "advance N frames",
         {COUNT},
         NO_INPUT,
         [](ScriptRunner& r, const Args& a, std::string&) {
             r._frames(a.whole(0));
             return true;
         }},
        {"frames-undrawn N",
         "advance N frames undrawn (fast; a later screenshot draws its frame)",
         {COUNT},
         NO_INPUT,
         [](ScriptRunner& r, const Args& a, std::string&) {
             auto& engine = r._game.engine();
             engine.setDrawFrames(false);
             r._frames(a.whole(0));
             // Drawing is switched back on for the commands that follow; otherwise their frames
             // would go undrawn too.
             engine.setDrawFrames(true);
             return true;
         }},
        {"until MODE [N]",
         "advance until the mode is MODE, at most N frames (default 3600)",
         {WORD, optionalCount(0, DEFAULT_UNTIL_FRAMES)},
         NO_INPUT,
         [](ScriptRunner& r, const Args& a, std::string& error) {
             auto& gc = r._game.controller();
             // The mode is asked for anew before each frame, as a frame may change it. While there
             // is no mode the comparison is false, and the message below then says "none".
             if (advanceUntil(r._game, a.whole(1), [&] { return gc.mode() == a.word(0); })) return true;
             return fail(error, "until " + a.word(0) + ": mode is still " + gc.mode().value_or("none") + " after " +
                                    std::to_string(a.whole(1)) + " frames");
         }},
        {"until-dialog CLASS|none [N]",
         "advance until the dialog shown is CLASS (or none), at most N frames",
         {WORD, optionalCount(0, DEFAULT_UNTIL_FRAMES)},
         NO_INPUT,
         [](ScriptRunner& r, const Args& a, std::string& error) {
             auto& gc = r._game.controller();
             auto reached = [&] {
                 auto current = gc.currentDialogClass();
                 // The word "none" is reserved for the absence of a dialog. For another word, an
                 // empty optional compares unequal, so the wait goes on until a dialog of that
                 // class shows.
                 return a.word(0) == "none" ? !current : current == a.word(0);
             };
             if (advanceUntil(r._game, a.whole(1), reached)) return true;
             return fail(error, "until-dialog " + a.word(0) + ": the dialog is still " +
                                    gc.currentDialogClass().value_or("none") + " after " + std::to_string(a.whole(1)) +
                                    " frames");
         }},
        {"down ID X Y",
         "put finger ID down at X Y (window pixels from the top left), then one frame",
         {ID, NUMBER, NUMBER},
         INPUT,
         touch(Touch::TOUCH_DOWN)},
        {"move ID X Y", "move finger ID to X Y, then one frame", {ID, NUMBER, NUMBER}, INPUT, touch(Touch::TOUCH_MOVE)},
        {"up ID X Y", "lift finger ID at X Y, then one frame", {ID, NUMBER, NUMBER}, INPUT, touch(Touch::TOUCH_UP)},
        {"cancel ID X Y",
         "cancel the touch of finger ID at X Y, then one frame",
         {ID, NUMBER, NUMBER},
         INPUT,
         touch(Touch::TOUCH_CANCEL)},
        {"mouse down|move|up X Y",
         "the desktop mouse's button or move at X Y, then one frame",
         {choice("down|move|up"), NUMBER, NUMBER},
         INPUT,
         [](ScriptRunner& r, const Args& a, std::string&) {
             auto& input = TouchInputService::get();
             // The choice parameter has already refused other words, so whatever is neither "move"
             // nor "down" is "up" and is passed on as a release.
             if (a.word(0) == "move")
                 input.onMouseMove({a.number(1), a.number(2)});
             else
                 input.onMouseButton(a.word(0) == "down", {a.number(1), a.number(2)});
             // The mouse goes through the input service and not through the runner's touch helper,
             // so the frame is advanced here.
             r._game.frame();
             return true;
         }},
        {"tap X Y",
         "down, one frame, up, one frame (finger 1)",
         {NUMBER, NUMBER},
         INPUT,
         [](ScriptRunner& r, const Args& a, std::string&) {
             tap(r, {a.number(0), a.number(1)});
             return true;
         }},
        {"swipe X1 Y1 X2 Y2 [N]",
         "down at X1 Y1, N moves (default 6) to X2 Y2 one frame apart, up",
         {NUMBER, NUMBER, NUMBER, NUMBER, optionalCount(1, 6)},
         INPUT,
         [](ScriptRunner& r, const Args& a, std::string&) {
             double x1 = a.number(0), y1 = a.number(1), x2 = a.number(2), y2 = a.number(3);
             long long steps = a.whole(4);
             r._touch(Touch::TOUCH_DOWN, 1, x1, y1);
             for (long long i = 1; i <= steps; ++i) {
                 // Steps is at least 1, so the division is defined. The count starts at 1 because
                 // the finger is already down at the start: with 6 steps from x 0 to 60 the moves
                 // land on 10, 20 and so on up to 60, where the finger then lifts.
                 double t = static_cast<double>(i) / steps;
                 r._touch(Touch::TOUCH_MOVE, 1, x1 + t * (x2 - x1), y1 + t * (y2 - y1));
             }
             r._touch(Touch::TOUCH_UP, 1, x2, y2);
             return true;
         }},
        {"tap-slot SLOT [N]",
         "tap the N-th (default 1) drawable of SLOT on the dialog or the menu",
         {WORD, optionalCount(1, 1)},
         INPUT,
         [](ScriptRunner& r, const Args& a, std::string& error) {
             auto points = r._slotPoints(a.word(0));
             // N counts from 1 and cannot be lower, so an empty list fails here as well, and the
             // index N - 1 below stays within the list. With two points, N = 2 takes points[1] and
             // N = 3 fails.
             if (static_cast<long long>(points.size()) < a.whole(1))
                 return fail(error, "tap-slot " + a.word(0) + ": no dialog or menu shows that slot");
             tap(r, points[a.whole(1) - 1]);
             return true;
         }},
        {"tap-object TYPE",
         "tap the first active track object of that kind on screen",
         {WORD},
         INPUT,
         [](ScriptRunner& r, const Args& a, std::string& error) {
             auto aimed = target(r, "tap-object", a.word(0), error);
             if (!aimed) return false;
             r._gesture(TouchGesture::tap(aimed->object, 1, aimed->point));
             return true;
         }},
        {"swipe-object TYPE DIR",
         "swipe it (as tap-object finds it) in DIR: left, right, up or down",
         {WORD, WORD},
         INPUT,
         [](ScriptRunner& r, const Args& a, std::string& error) {
             auto aimed = target(r, "swipe-object", a.word(0), error);
             if (!aimed) return false;
             // The direction is a plain word, not a choice, so it is checked here. The object is
             // looked up first: when both are wrong, the script hears about the object.
             auto dir = TouchGesture::direction(a.word(1));
             if (!dir) return usage(error, "swipe-object TYPE left|right|up|down");
             // Twice the length that clears it, begun before the object as a player's flick is: only
             // moves over its pictures count, so the one move lands on the point, a frame in, already
             // past that length (a swipe centred on the thin arm of a barrier counts only beyond it).
             double clears = config.size.unpack(aimed->object->settings.distance.value_or(0));
             // With a clearing length of 50 pixels and the direction right, the finger lands 100
             // pixels left of the point and its single move ends on the point. A kind without a
             // distance counts as 0, which makes start and end the same.
             r._gesture(TouchGesture::swipe(aimed->object, 1, aimed->point - *dir * (2 * clears), aimed->point, 1));
             return true;
         }},
        {"switch-mode MODE [force]",
         "the game controller's mode switch",
         {WORD, choice("force", true)},
         INPUT,
         [](ScriptRunner& r, const Args& a, std::string&) {
             // An omitted "force" arrives as an empty word, and the choice lets no other word
             // through, so not being empty means force.
             r._game.input({.kind = InputEvent::Kind::SWITCH_MODE, .mode = a.word(0), .force = !a.word(1).empty()});
             return true;
         }},
        {"back",
         "the back button; prints {\"back\": true|false}",
         {},
         INPUT,
         [](ScriptRunner& r, const Args&, std::string&) {
             // A back press the game does not handle is no failure: the script goes on, and the
             // printed value tells the two apart.
             bool handled = r._game.input({.kind = InputEvent::Kind::BACK});
             r._out << engine::Json{{"back", handled}}.dump() << std::endl;
             return true;
         }},
        {"session-start",
         "the app became active again",
         {},
         INPUT,
         [](ScriptRunner& r, const Args&, std::string&) {
             r._game.input({.kind = InputEvent::Kind::SESSION_START});
             return true;
         }},
        {"dump",
         "print the game state as one JSON line",
         {},
         NO_INPUT,
         [](ScriptRunner& r, const Args&, std::string&) {
             // Names can hold any bytes a script gave them: ones that are no UTF-8 are replaced.
             r._out << r.dump().dump(-1, ' ', false, engine::Json::error_handler_t::replace) << std::endl;
             return true;
         }},
        {"screenshot FILE",
         "write the current frame as PNG (needs a renderer)",
         {WORD},
         NO_INPUT,
         [](ScriptRunner& r, const Args& a, std::string& error) {
             // Asked before the file is written, so that a missing renderer and an unwritable path
             // give different reasons.
             if (!r._game.engine().platform().rendering())
                 return fail(error, "screenshot: no renderer (run with --headless --render offscreen, or in a window)");
             if (!r._game.engine().screenshot(a.word(0))) return fail(error, "screenshot: cannot write " + a.word(0));
             return true;
         }},
        {"photo",
         "enter photo mode (a run must show)",
         {},
         INPUT,
         [](ScriptRunner& r, const Args&, std::string& error) {
             // The reason is set only when entering fails, since the right side is not evaluated
             // otherwise; fail's false then becomes the result.
             return r._game.photoMode().enter() || fail(error, "photo: no run shows");
         }},
        {"photo-save",
         "save photo mode's picture; prints {\"photo\": PATH}",
         {},
         NO_INPUT,
         [](ScriptRunner& r, const Args&, std::string& error) {
             std::string path = r._game.photoMode().save();
             // An empty path is how a failed save shows, so it is tested before anything is
             // printed, and the output never carries an empty photo path.
             if (path.empty()) return fail(error, "photo-save: the picture could not be written (it needs a renderer)");
             r._out << engine::Json{{"photo", path}}.dump() << std::endl;
             return true;
         }},
    };
    return commands;
}
