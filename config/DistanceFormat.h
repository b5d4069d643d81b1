#pragma once
#include <optional>
#include <string>

// Distance texts of the HUD and the result screen.
struct DistanceFormat {
    // Whole metres with one apostrophe before the last three digits: 1234567 gives "1234'567";
    // an absent distance counts as 0.
    std::string distance(std::optional<double> meters) const;
};
