/*
 * Keeps the running state of one finger: each update overwrites type, position and tap count,
 * while travelled distance adds up and the start time stays fixed.
 */
#include "touches/Touch.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "common/logging/LoggingService.h"

namespace {
double processorTime() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }
}  // namespace

Touch::Touch(int id, engine::Vec2 position, int type)
    : _id(id), _touchType(type), _screenPosition(position), _initialPosition(position), _touchTime(processorTime()) {}

void Touch::update(int type, engine::Vec2 position, int tapCount) {
    _touchType = type;
    // Distance sums absolute steps per axis, so 4 pixels right and 4 back give 8, above
    // MOVE_DELTA, although the offset is 0. A down event moves the position without adding travel.
    if (type != TOUCH_DOWN) {
        _distance.x += std::abs(position.x - _screenPosition.x);
        _distance.y += std::abs(position.y - _screenPosition.y);
    }
    _screenPosition = position;
    _tapCount = tapCount;
}

double Touch::elapsedTime() const { return processorTime() - _touchTime; }

std::string Touch::info() const {
    // snprintf cuts longer text to 255 characters plus the terminator.
    char line[256];
    std::snprintf(
        line, sizeof line,
        "Touch: id[%d], screenPosition[%d, %d], isHandled[%s], isHDismissed[%s], touchType[%d], elasedTime[%f]", _id,
        static_cast<int>(_screenPosition.x), static_cast<int>(_screenPosition.y), _isHandled ? "true" : "false",
        _isDismissed ? "true" : "false", _touchType, elapsedTime());
    return line;
}

void Touch::printInfo() const {
    static LoggerProxy& log = LoggingService::get().getLogger("Touch");
    log.log(info());
}
