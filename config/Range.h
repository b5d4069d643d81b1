#pragma once

// A closed range (lowest, highest), as the data writes such pairs.
struct Range {
    double lo = 0;
    double hi = 0;
    bool operator==(const Range&) const = default;
};
