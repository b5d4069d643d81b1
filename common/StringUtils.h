/*
 * Case-blind comparison and an emptiness test for optional strings; an absent text counts as empty
 * but equals nothing.
 */
#pragma once
#include <optional>
#include <string>

class StringUtils {
public:
    static bool equalsIgnoreCase(const std::optional<std::string>& a, const std::optional<std::string>& b);
    static bool isEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
};
