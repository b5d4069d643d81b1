#pragma once
#include <optional>
#include <string>
#include <vector>

namespace spine::utils {

// The whole file at baseDir + path (joined without a separator; an empty base directory is
// the working directory), or nothing when it cannot be opened.
std::optional<std::string> readFile(const std::string& path, const std::string& baseDir = "");

// First position of value in list, counting from 1, or nothing.
template <typename List, typename Value>
std::optional<size_t> indexOf(const List& list, const Value& value) {
    size_t position = 1;
    for (const auto& item : list) {
        if (item == value) return position;
        ++position;
    }
    return std::nullopt;
}

// The pieces between separators. An empty piece at the very start and an empty remainder at
// the end are dropped; empty pieces between two separators stay.
std::vector<std::string> split(const std::string& text, char separator);

template <typename Map>
size_t length(const Map& map) {
    return map.size();
}

// Text without leading and trailing white space.
std::string trim(const std::string& text);

}  // namespace spine::utils
