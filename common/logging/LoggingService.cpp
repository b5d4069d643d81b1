/*
 * Hands out one proxy per name and keeps the list of names that may write. Proxies ask back here
 * on each message, so a filter change also reaches those already handed out.
 */
#include "common/logging/LoggingService.h"

#include <algorithm>

LoggingService& LoggingService::get() {
    static LoggingService service;
    return service;
}

LoggerProxy& LoggingService::getLogger(const std::string& name) {
    auto it = _loggersDictionary.find(name);
    if (it == _loggersDictionary.end()) {
        auto proxy = std::make_unique<LoggerProxy>();
        proxy->setFilter(name);
        proxy->setLoggingService(this);
        proxy->setLogger(std::make_shared<SimpleLogger>());
        // The map owns the proxy by pointer, so references given out stay valid as more names are
        // added.
        it = _loggersDictionary.emplace(name, std::move(proxy)).first;
    }
    addFilter(name);
    return *it->second;
}

void LoggingService::addFilter(const std::string& name) {
    if (!isValidFilter(name)) _filtersCollection.push_back(name);
}

void LoggingService::removeFilter(const std::string& name) { std::erase(_filtersCollection, name); }

bool LoggingService::isValidFilter(const std::string& name) const {
    return std::find(_filtersCollection.begin(), _filtersCollection.end(), name) != _filtersCollection.end();
}
