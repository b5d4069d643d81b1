/*
 * Hands replays from the calling thread to one writer thread through a queue under a mutex. A
 * single condition variable signals new work, stopping and a finished job, so waiters test their
 * own condition again on each wake.
 */
#include "game/ReplayKeeper.h"

#include <iostream>

#include "engine/io/Files.h"

ReplayKeeper::ReplayKeeper() : _writer([this] { _work(); }) {}

ReplayKeeper::~ReplayKeeper() {
    {
        std::lock_guard<std::mutex> hold(_lock);
        _stop = true;
    }
    _changed.notify_all();
    _writer.join();
}

void ReplayKeeper::keep(ReplayFile file, std::vector<std::string> paths) {
    {
        std::lock_guard<std::mutex> hold(_lock);
        _jobs.push_back({std::move(file), std::move(paths)});
    }
    _changed.notify_all();
}

void ReplayKeeper::flush() {
    std::unique_lock<std::mutex> hold(_lock);
    _changed.wait(hold, [this] { return _jobs.empty() && !_busy; });
}

void ReplayKeeper::_work() {
    std::unique_lock<std::mutex> hold(_lock);
    while (true) {
        _changed.wait(hold, [this] { return _stop || !_jobs.empty(); });
        // Stopping still writes what is queued: the last run of a session ending is among it.
        if (_jobs.empty()) return;
        // _busy goes up under the same lock that takes the job off the queue, so flush() cannot
        // find the queue empty while this job's files are still unwritten.
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        // The lock is free during the slow part, so keep() does not wait for the disk.
        hold.unlock();
        std::string text = job.file.write();
        for (const std::string& path : job.paths) {
            std::string reason;
            if (!engine::files::write(path, text, &reason) && !_failed) {
                _failed = true;
                std::cerr << "cannot keep the replay " + path + ": " + reason + "\n" << std::flush;
            }
        }
        hold.lock();
        _busy = false;
        _changed.notify_all();
    }
}
