/*
 * Whole-file helpers over C stdio in binary mode, so bytes pass unchanged; a failed file call is
 * reported by the return value.
 */
#include "engine/io/Files.h"

#include <cstdio>

namespace engine::files {

bool exists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::optional<std::string> read(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

bool write(const std::string& path, const std::string& data) {
    std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // The call stands before "&& ok" so that it runs even after a failed write; fclose below
    // relies on the same order.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool remove(const std::string& path) { return std::remove(path.c_str()) == 0; }

}  // namespace engine::files
