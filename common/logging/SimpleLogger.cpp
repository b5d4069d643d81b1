/*
 * Formats and writes log lines: log adds the LOGGING gate and hands over to warn, which stamps the
 * current time through timeStamp.
 */
#include "common/logging/SimpleLogger.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "config/DebugFlags.h"

std::string SimpleLogger::timeStamp(double seconds) {
    double whole = std::floor(seconds);
    int millis = static_cast<int>(std::lround((seconds - whole) * 1000.0));
    std::time_t t = static_cast<std::time_t>(whole);
    // For 12.9996 s, whole is 12 and lround(999.6) gives 1000, which would print as four digits;
    // the carry turns it into second 13 and .000.
    if (millis >= 1000) {  // a fraction that rounds up to the next second
        millis -= 1000;
        ++t;
    }
    std::tm local{};
    localtime_r(&t, &local);
    char date[64];
    std::strftime(date, sizeof date, "%Y/%m/%d %X", &local);
    char out[96];
    std::snprintf(out, sizeof out, "%s.%03d", date, millis);
    return out;
}

void SimpleLogger::log(const std::string& name, const std::string& message) const {
    if (LOGGING) warn(name, message);
}

void SimpleLogger::warn(const std::string& name, const std::string& message) const {
    using namespace std::chrono;
    double now = duration<double>(system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "%s\t%s\t%s\n", timeStamp(now).c_str(), name.c_str(), message.c_str());
}
