/*
 * Small file and string helpers that return new values and leave their arguments unchanged.
 */
#include "skeleton/utils.h"

#include "engine/io/Files.h"

namespace spine::utils {

std::optional<std::string> readFile(const std::string& path, const std::string& baseDir) {
    return engine::files::read(baseDir + path);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            if (start < text.size()) pieces.push_back(text.substr(start));
            break;
        }
        // Only a separator at index 0 is skipped: ",a,,b," gives "a", "" and "b".
        if (!(end == 0 && start == 0)) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(space);
    // For empty or all-blank text first is npos, and substr would throw.
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

}  // namespace spine::utils
