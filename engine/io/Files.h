#pragma once
#include <optional>
#include <string>

namespace engine {

// Whole-file access. Paths are used as given (callers prefix bundle or documents paths).
namespace files {
bool exists(const std::string& path);  // can be opened for reading
std::optional<std::string> read(const std::string& path);
// Writes through a temporary file and a rename, so a crash never leaves half a file.
bool write(const std::string& path, const std::string& data);
bool remove(const std::string& path);
}  // namespace files

}  // namespace engine
