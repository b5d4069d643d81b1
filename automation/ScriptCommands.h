#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ScriptRunner;

// The script commands as one table (`ScriptRunner::_commands`): each command's usage, the
// effect the help and the README show, the words it reads and its handler. A new command is
// one entry there.
namespace script {
// One word a command takes after its name.
struct Param {
    enum Kind { WORD, NUMBER, WHOLE, CHOICE };
    Kind kind;
    bool optional = false;
    long long low = 0, high = 0;  // a whole number's range
    long long fallback = 0;       // a whole number left out
    std::string_view choices;     // a choice: the words it may be, "|" between
};
// A command's words after its name as its parameters read them, one each.
struct Args {
    std::vector<std::string> words;  // as written; one left out is empty
    std::vector<double> values;      // a number, id or count; a count left out is its fallback
    const std::string& word(size_t i) const { return words[i]; }
    double number(size_t i) const { return values[i]; }
    long long whole(size_t i) const { return static_cast<long long>(values[i]); }
};

// Input commands are refused while a replay plays: the game's input is the recording's.
enum Feeds { NO_INPUT, INPUT };

// A command's usage (its name, then its words), its effect in one line, the words it reads,
// whether it feeds the game input, and what it does once its words are read.
struct Command {
    const char* usage;
    const char* effect;
    std::vector<Param> params;
    Feeds feeds;
    std::function<bool(ScriptRunner& runner, const Args& args, std::string& error)> run;

    std::string_view name() const { return std::string_view(usage).substr(0, std::string_view(usage).find(' ')); }
};

// Reads the words after a line's first by the parameters: false when one is missing or
// malformed (the caller refuses a word too many).
bool readArgs(const std::vector<Param>& params, const std::vector<std::string>& w, Args& args);

// Sets the reason and returns false, as a failed command does.
bool fail(std::string& error, std::string reason);
// A malformed line's reason: "usage: " and the form.
bool usage(std::string& error, const std::string& form);
}  // namespace script
