#pragma once

// Splits a span of seconds into weeks, days, hours, minutes and seconds, starting at the
// largest unit; units above it stay 0 and the seconds keep any fraction.
class TimeSpanConverter {
public:
    enum Unit { WEEK = 0, DAY = 1, HOUR = 2, MINUTE = 3, SECONDS = 4 };
    static constexpr double SECONDS_IN_MINUTE = 60;
    static constexpr double SECONDS_IN_HOUR = 60 * SECONDS_IN_MINUTE;
    static constexpr double SECONDS_IN_DAY = 24 * SECONDS_IN_HOUR;
    static constexpr double SECONDS_IN_WEEK = 7 * SECONDS_IN_DAY;

    explicit TimeSpanConverter(Unit largest) : _maxConversionUnit(largest) {}
    void initTimeSpan(double seconds);
    void convertTimeSpan(Unit largest);
    double getWeeks() const { return _spanWeeks; }
    double getDays() const { return _spanDays; }
    double getHours() const { return _spanHours; }
    double getMinutes() const { return _spanMinutes; }
    double getSeconds() const { return _spanSeconds; }

private:
    double _timeSpan = 0;
    Unit _maxConversionUnit;
    double _spanWeeks = 0, _spanDays = 0, _spanHours = 0, _spanMinutes = 0, _spanSeconds = 0;
};
