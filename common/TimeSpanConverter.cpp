/*
 * Breaks the stored span down from the largest allowed unit, each step taking whole units and
 * passing the remainder on.
 */
#include "common/TimeSpanConverter.h"

#include <cmath>

void TimeSpanConverter::initTimeSpan(double seconds) {
    _timeSpan = seconds;
    convertTimeSpan(_maxConversionUnit);
}

void TimeSpanConverter::convertTimeSpan(Unit largest) {
    _spanWeeks = _spanDays = _spanHours = _spanMinutes = _spanSeconds = 0;
    _maxConversionUnit = largest;
    double rest = _timeSpan;
    struct Step {
        Unit unit;
        double seconds;
        double* out;
    };
    const Step steps[] = {{WEEK, SECONDS_IN_WEEK, &_spanWeeks},
                          {DAY, SECONDS_IN_DAY, &_spanDays},
                          {HOUR, SECONDS_IN_HOUR, &_spanHours},
                          {MINUTE, SECONDS_IN_MINUTE, &_spanMinutes}};
    for (const Step& s : steps) {
        // Units are numbered from large to small, so a number below `largest` is a bigger unit.
        // With HOUR, 90061 s gives 25 hours, 1 minute and 1 second.
        if (s.unit < largest) continue;
        *s.out = std::floor(rest / s.seconds);
        rest -= *s.out * s.seconds;
    }
    _spanSeconds = rest;
}
