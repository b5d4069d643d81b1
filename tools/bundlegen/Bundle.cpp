/*
 * Collects files in a map behind one mutex and then brings a folder on disk in line with it. The
 * readers return copies made under the lock, so callers hold nothing that points into the map. A
 * commit writes changed files first, then removes what the previous ledger lists and the map
 * lacks, and replaces the ledger last; if it stops before that, the old list is still there for
 * the next run.
 */
#include "tools/bundlegen/Bundle.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

namespace bundlegen {

namespace fs = std::filesystem;

namespace {

void checkPath(const std::string& path) {
    // A leading slash, a backslash or ".." could lead out of the bundle root, and the ledger's
    // name is reserved. The test for ".." looks anywhere in the path, so "a..b.png" is refused
    // too.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find("..") != std::string::npos || path == Bundle::LEDGER)
        throw std::invalid_argument("not a bundle path: " + path);
}

bool sameContent(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    // Comparing sizes first avoids reading a file that cannot be equal.
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) != bytes.size()) return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return existing == bytes;
}

void writeReplacing(const fs::path& target, const std::vector<uint8_t>& bytes) {
    fs::create_directories(target.parent_path());
    fs::path temp = target;
    temp += ".part";
    {
        // The inner scope closes the stream, and so flushes it, before the rename puts the file in
        // place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, target);
}

std::set<std::string> readLedger(const fs::path& root) {
    std::set<std::string> listed;
    // Without a ledger the stream fails to open and the set stays empty, so a first commit removes
    // nothing.
    std::ifstream in(root / Bundle::LEDGER);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) listed.insert(line);
    return listed;
}

}  // namespace

void Bundle::add(const std::string& path, std::vector<uint8_t> bytes) {
    checkPath(path);
    std::lock_guard lock(_mutex);
    if (!_files.emplace(path, std::move(bytes)).second) throw std::logic_error("bundle file made twice: " + path);
}

void Bundle::add(const std::string& path, const std::string& text) {
    add(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool Bundle::has(const std::string& path) const {
    std::lock_guard lock(_mutex);
    return _files.count(path) > 0;
}

std::vector<uint8_t> Bundle::bytes(const std::string& path) const {
    std::lock_guard lock(_mutex);
    auto it = _files.find(path);
    // A file added with no bytes gives the same answer as an absent one; has() tells them apart.
    return it == _files.end() ? std::vector<uint8_t>{} : it->second;
}

std::vector<std::string> Bundle::paths() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& entry : _files) out.push_back(entry.first);
    return out;
}

size_t Bundle::totalBytes() const {
    std::lock_guard lock(_mutex);
    size_t total = 0;
    for (const auto& entry : _files) total += entry.second.size();
    return total;
}

size_t Bundle::commit(const fs::path& root) const {
    std::lock_guard lock(_mutex);
    fs::create_directories(root);
    size_t written = 0;
    for (const auto& [path, bytes] : _files) {
        fs::path target = root / path;
        if (sameContent(target, bytes)) continue;
        writeReplacing(target, bytes);
        ++written;
    }
    for (const std::string& old : readLedger(root)) {
        if (_files.count(old)) continue;
        std::error_code ignored;
        fs::path stale = root / old;
        fs::remove(stale, ignored);
        // Drop folders that the removal left empty, up to the root.
        for (fs::path dir = stale.parent_path(); dir != root && fs::is_empty(dir, ignored); dir = dir.parent_path())
            fs::remove(dir, ignored);
    }
    std::ostringstream ledger;
    // The map is sorted, so the same set of paths gives the same text, and an unchanged ledger is
    // not rewritten. The ledger is not counted in the result.
    for (const auto& entry : _files) ledger << entry.first << '\n';
    std::string text = ledger.str();
    std::vector<uint8_t> ledgerBytes(text.begin(), text.end());
    if (!sameContent(root / LEDGER, ledgerBytes)) writeReplacing(root / LEDGER, ledgerBytes);
    return written;
}

}  // namespace bundlegen
