#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/TouchGesture.h"
#include "engine/io/Json.h"

class Game;
class GameObject;
namespace script {
struct Command;
}

// Runs the automation commands, one line each, against a running game. A line that cannot
// be carried out (unknown command, failed until, missing target) is an error.
class ScriptRunner {
public:
    ScriptRunner(Game& game, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Carries out the lines of a script until its end or the first error, whose reason then
    // quotes the line. Interactive input is flushed after each line.
    bool run(std::istream& in, bool interactive, std::string& error);
    // Carries out one line ("#" starts a comment). Returns false on error, with the reason.
    bool runLine(const std::string& line, std::string& error);
    // The state the `dump` command prints. Without its sounds it leaves them to the next dump.
    engine::Json dump(bool withSounds = true);

    // A command as the help and the README list it: its name and words ("swipe X1 Y1 X2 Y2 [N]",
    // also its usage message) and what it does, in one line.
    struct Usage {
        std::string words;
        std::string effect;
    };
    // Every command, in the order the help lists them.
    static std::vector<Usage> usages();
    // The commands for --help: a heading, then one aligned line each.
    static std::string help();

private:
    // The table of commands, each with its usage, the words it reads and its handler
    // (automation/ScriptCommands.cpp, where its handlers reach the runner's own helpers).
    static const std::vector<script::Command>& _commands();
    static const script::Command* _command(const std::string& name);

    bool _frames(long long n);
    void _touch(int type, int id, double x, double y);
    // Sends the gesture's events, each followed by one frame.
    void _gesture(TouchGesture gesture);
    // The leftmost active object of that kind that a touch can reach on screen.
    std::shared_ptr<GameObject> _visibleObject(const std::string& type) const;
    // The window points at the centres of a slot's drawables that a touch can reach now: on
    // the current dialog, or with none, on the menu.
    std::vector<engine::Vec2> _slotPoints(const std::string& slot) const;

    Game& _game;
    std::ostream& _out;
};
