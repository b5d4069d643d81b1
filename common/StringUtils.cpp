/*
 * Compares optional strings byte by byte through toupper, so lengths must match too; an absent
 * value equals nothing, not even another absent one.
 */
#include "common/StringUtils.h"

#include <algorithm>
#include <cctype>

bool StringUtils::equalsIgnoreCase(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return false;
    return std::equal(a->begin(), a->end(), b->begin(), b->end(),
                      [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}
