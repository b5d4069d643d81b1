/*
 * Passes a logger's lines on under its filter name: ordinary ones need the service's filter and
 * switch, warnings only a writer.
 */
#include "common/logging/LoggerProxy.h"

#include "common/logging/LoggingService.h"

void LoggerProxy::log(const std::string& message) const {
    if (!_loggingService || !_logger) return;
    if (!_loggingService->isValidFilter(_filter) || !_loggingService->isEnabledLogging()) return;
    _logger->log(_filter, message);
}

void LoggerProxy::warn(const std::string& message) const {
    if (_logger) _logger->warn(_filter, message);
}
