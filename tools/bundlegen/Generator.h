#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/bundlegen/Bundle.h"

namespace bundlegen {

// Runs the bundle's pieces of work, each of which adds its own files. Pieces must not
// depend on each other's output: the order in which they finish varies with the threads,
// the bundle's content does not.
class Generator {
public:
    using Task = std::function<void(Bundle&)>;

    void add(std::string name, Task task);
    // At most two threads: the bundle must build on a two-core machine next to the compiler.
    // Rethrows the failure of the first failing piece (in the order added), naming it.
    void run(Bundle& bundle, int threads) const;
    // The seconds each piece took in the last run, in the order added.
    const std::vector<std::pair<std::string, double>>& timings() const { return _timings; }

    static constexpr int MAX_THREADS = 2;

private:
    std::vector<std::pair<std::string, Task>> _tasks;
    mutable std::vector<std::pair<std::string, double>> _timings;
};

}  // namespace bundlegen
