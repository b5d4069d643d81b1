#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/ReplayFile.h"

// Writes replays on a thread of its own, so a long session's file never holds a frame up: each
// one is turned into text and written to its files through a temporary file, a sync and a
// rename. The first failure is logged on stderr, later ones are not; play goes on either way.
// Its end waits for the replays still queued.
class ReplayKeeper {
public:
    ReplayKeeper();
    ~ReplayKeeper();
    ReplayKeeper(const ReplayKeeper&) = delete;
    ReplayKeeper& operator=(const ReplayKeeper&) = delete;

    // Queues the replay for every path, in that order.
    void keep(ReplayFile file, std::vector<std::string> paths);
    // Blocks until every queued replay is written (or failed).
    void flush();

private:
    struct Job {
        ReplayFile file;
        std::vector<std::string> paths;
    };
    void _work();

    std::mutex _lock;
    std::condition_variable _changed;
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stop = false;
    bool _failed = false;  // only the writer thread reads and writes it
    std::thread _writer;
};
