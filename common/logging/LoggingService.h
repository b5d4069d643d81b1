#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/logging/LoggerProxy.h"

// The one logging service. Modules take their logger once: LoggingService::get().getLogger("World").
class LoggingService {
public:
    static LoggingService& get();

    // The same object for the same name; the name becomes a filter again in every case.
    LoggerProxy& getLogger(const std::string& name);
    void addFilter(const std::string& name);
    void removeFilter(const std::string& name);
    void removeAllFilters() { _filtersCollection.clear(); }
    void setEnabledLogging(bool enabled) { _enabledLogging = enabled; }
    bool isEnabledLogging() const { return _enabledLogging; }
    bool isValidFilter(const std::string& name) const;

private:
    std::vector<std::string> _filtersCollection;
    std::map<std::string, std::unique_ptr<LoggerProxy>> _loggersDictionary;
    bool _enabledLogging = true;
};
