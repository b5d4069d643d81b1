#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/io/Files.h"

// Watches every step of every file write while it lives, through the file layer's hook, and
// lets a test stop one: a policy that throws Crash leaves the files as a killed process would
// (nothing after that step runs), one that returns an errno makes the step fail as a full disk
// or a locked folder would.
struct FileSteps {
    struct Crash {};
    using Step = engine::files::Step;
    struct Seen {
        Step step;
        std::string file;  // the name without its folder: "playerdata.json.backup.tmp"
    };
    // Gets the step's index from 0 while this lives; returns 0 to let it run.
    using Policy = std::function<int(int index, const Seen& step)>;

    explicit FileSteps(Policy policy = {}) : policy(std::move(policy)) {
        engine::files::setStepHook([this](Step step, const std::string& path) {
            seen.push_back({step, path.substr(path.find_last_of('/') + 1)});
            return this->policy ? this->policy(static_cast<int>(seen.size()) - 1, seen.back()) : 0;
        });
    }
    ~FileSteps() { engine::files::setStepHook({}); }
    FileSteps(const FileSteps&) = delete;
    FileSteps& operator=(const FileSteps&) = delete;

    // The files that steps of one kind acted on, in order.
    std::vector<std::string> named(Step kind) const {
        std::vector<std::string> out;
        for (const Seen& s : seen)
            if (s.step == kind) out.push_back(s.file);
        return out;
    }

    Policy policy;
    std::vector<Seen> seen;
};
