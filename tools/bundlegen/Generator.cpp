/*
 * Runs the tasks on a few threads, the calling one included. Workers draw indices from an atomic
 * counter and write only to that index's slot in the lists of failures and times, so these need no
 * lock and are read after the joins.
 */
#include "tools/bundlegen/Generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>

namespace bundlegen {

void Generator::add(std::string name, Task task) { _tasks.emplace_back(std::move(name), std::move(task)); }

void Generator::run(Bundle& bundle, int threads) const {
    size_t count = _tasks.size();
    std::vector<std::exception_ptr> failures(count);
    std::vector<double> seconds(count, 0.0);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) {
            auto start = std::chrono::steady_clock::now();
            try {
                _tasks[i].second(bundle);
            } catch (...) {
                // An exception leaving a thread would end the program, so it is stored; the
                // remaining tasks still run.
                failures[i] = std::current_exception();
            }
            seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    };
    int n = std::clamp(threads, 1, MAX_THREADS);
    std::vector<std::thread> pool;
    // Starts at 1 because the caller works too; a thread count of 0 or less is raised to 1 and
    // starts no extra thread.
    for (int i = 1; i < n; ++i) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();

    // Filled before any rethrow, so the times are available after a failed run as well.
    _timings.clear();
    for (size_t i = 0; i < count; ++i) _timings.emplace_back(_tasks[i].first, seconds[i]);
    for (size_t i = 0; i < count; ++i) {
        if (!failures[i]) continue;
        try {
            std::rethrow_exception(failures[i]);
        } catch (const std::exception& e) {
            throw std::runtime_error(_tasks[i].first + ": " + e.what());
        }
    }
}

}  // namespace bundlegen
