#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace bundlegen {

// The bundle being generated, held in memory until everything has been made, so a run
// that fails part-way leaves the previous bundle on disk untouched. Safe to fill from
// several threads.
class Bundle {
public:
    // A path relative to the bundle root, '/'-separated. Adding the same path twice throws:
    // two pieces of art claiming one file is a mistake, not an update.
    void add(const std::string& path, std::vector<uint8_t> bytes);
    void add(const std::string& path, const std::string& text);
    bool has(const std::string& path) const;
    // Empty when absent.
    std::vector<uint8_t> bytes(const std::string& path) const;
    std::vector<std::string> paths() const;
    size_t totalBytes() const;

    // Writes the files into `root`. Files whose content is unchanged are not touched (their
    // times stay, so nothing downstream rebuilds); each changed file is written beside its
    // target and renamed over it. Files that an earlier run wrote and this one did not are
    // removed; files that no run of ours wrote are left alone.
    // Returns the number of files written.
    size_t commit(const std::filesystem::path& root) const;

    // The list of our files, kept in the bundle root between runs.
    static constexpr const char* LEDGER = ".bundlegen-files";

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::vector<uint8_t>> _files;
};

}  // namespace bundlegen
