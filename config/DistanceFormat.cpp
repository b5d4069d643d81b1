/*
 * Floors the distance, then splits it at the thousands: 12045.9 becomes 12045, then 12 and "045".
 * Negative values take the short branch and get no apostrophe.
 */
#include "config/DistanceFormat.h"

#include <cmath>
#include <cstdio>

std::string DistanceFormat::distance(std::optional<double> meters) const {
    const long long n = static_cast<long long>(std::floor(meters.value_or(0)));
    if (n < 1000) {
        return std::to_string(n);
    }
    // The zero padding matters: without it 12045 would read 12'45.
    char rest[8];
    std::snprintf(rest, sizeof rest, "%03lld", n % 1000);
    return std::to_string(n / 1000) + "'" + rest;
}
