#pragma once
#include <memory>
#include <sstream>
#include <string>

#include "common/logging/SimpleLogger.h"

class LoggingService;

// What modules hold: a named logger that writes while its name is a filter of the service.
class LoggerProxy {
public:
    void log(const std::string& message) const;
    template <typename T>
    void log(const T& value) const {
        std::ostringstream s;
        s << std::boolalpha << value;
        log(s.str());
    }
    void log(const char* message) const { log(std::string(message)); }
    // Written in every build, whatever the filters: a damaged or missing bundle file.
    void warn(const std::string& message) const;

    void setFilter(std::string name) { _filter = std::move(name); }
    const std::string& filter() const { return _filter; }
    void setLoggingService(LoggingService* service) { _loggingService = service; }
    void setLogger(std::shared_ptr<SimpleLogger> logger) { _logger = std::move(logger); }

private:
    std::string _filter;
    LoggingService* _loggingService = nullptr;
    std::shared_ptr<SimpleLogger> _logger;
};
