#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Json.h"

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs a shell command whose standard error goes to `errFile`.
inline Result runCommand(const std::string& cmd, const std::filesystem::path& errFile) {
    Result r{0, "", ""};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errFile);
    std::getline(e, r.err, '\0');
    return r;
}

// Runs the real game binary with the script on standard input: headless, or in a window of
// SDL's offscreen driver (there is no display here) with a silent sound device. The save files
// go to a fresh folder that goes with the run, or to `documents`, which is kept.
inline Result runSki(const std::string& script, const std::string& extra = "", bool headless = true,
                     const std::filesystem::path& documents = {}) {
    auto dir = std::filesystem::temp_directory_path() / ("ski_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto scriptFile = dir / "script.txt", errFile = dir / "err.txt";
    std::string saves = documents.empty() ? dir.string() : documents.string();
    std::ofstream(scriptFile) << script;
    std::string cmd = (headless ? std::string(SKI_TEST_EXE) + " --headless"
                                : "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(SKI_TEST_EXE)) +
                      " --seed 3 --documents " + saves + "/ " + extra + " --script - < " + scriptFile.string() +
                      " 2> " + errFile.string();
    Result r = runCommand(cmd, errFile);
    std::filesystem::remove_all(dir);
    return r;
}

inline engine::Json lastJsonLine(const std::string& out) {
    auto end = out.find_last_not_of('\n');
    auto start = out.rfind('\n', end);
    auto line =
        out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
    return engine::Json::parse(line);
}

// The dumps of a run, in order.
inline std::vector<engine::Json> dumps(const std::string& out) {
    std::vector<engine::Json> list;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"", 0) == 0 && line.find("\"frame\"") != std::string::npos)
            list.push_back(engine::Json::parse(line));
    return list;
}
