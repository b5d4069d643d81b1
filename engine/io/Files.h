#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Whole-file access. Paths are used as given (callers prefix bundle or documents paths).
namespace files {
bool exists(const std::string& path);  // can be opened for reading
std::optional<std::string> read(const std::string& path);
// Writes through a temporary file beside it ("path.tmp"), on the disk before it is renamed over
// the old file: a crash or a full disk never leaves half a file, the old one stays whole until
// the new one replaces it. On failure `reason`, when given, says which step failed and why.
bool write(const std::string& path, const std::string& data, std::string* reason = nullptr);
bool remove(const std::string& path);

// The system steps of a write, in the order it takes them.
enum class Step { OPEN, WRITE, SYNC, CLOSE, RENAME };
// Runs before every step of every write, with the file the step acts on (the temporary file,
// or for RENAME the file it replaces). A non-zero errno makes that step fail as the system would
// report it; a hook that throws leaves the files as a crash at that step would. Tests stop
// writes with it; the game never sets one. An empty hook removes it.
using StepHook = std::function<int(Step step, const std::string& path)>;
void setStepHook(StepHook hook);
}  // namespace files

}  // namespace engine
