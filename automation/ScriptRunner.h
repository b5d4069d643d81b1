#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/io/Json.h"

class Game;

// Runs the automation commands, one line each, against a running game. A line that cannot
// be carried out (unknown command, failed until, missing target) is an error.
class ScriptRunner {
public:
    ScriptRunner(Game& game, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Carries out one line ("#" starts a comment). Returns false on error, with the reason.
    bool runLine(const std::string& line, std::string& error);
    // The state the `dump` command prints.
    engine::Json dump();

private:
    bool _frames(long long n);
    void _touch(int type, int id, double x, double y);

    Game& _game;
    std::ostream& _out;
};
