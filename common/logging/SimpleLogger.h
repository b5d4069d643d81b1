#pragma once
#include <string>

// Writes one line on standard error (standard output carries the automation's answers): time
// stamp, tab, logger name, tab, message. Silent unless LOGGING is set.
class SimpleLogger {
public:
    void log(const std::string& name, const std::string& message) const;
    // The same line in every build: for what a player's copy must report too.
    void warn(const std::string& name, const std::string& message) const;
    // Time stamp of a wall-clock instant in seconds: "%Y/%m/%d %X" and ".mmm".
    static std::string timeStamp(double seconds);
};
