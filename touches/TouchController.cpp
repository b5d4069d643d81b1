/*
 * Turns raw finger events into one lasting record per finger id. A down opens the record, later
 * events update it, and an up or cancel closes it. Each accepted event is then offered to the
 * receivers.
 */
#include "touches/TouchController.h"

TouchController::TouchController()
    : _touches(std::make_unique<TouchCollection>()), _receivers(std::make_unique<TouchReceiversCollection>()) {}

void TouchController::addTouchReceiver(TouchReceiver* r) { _receivers->addTouchReceiver(r); }
void TouchController::removeTouchReceiver(TouchReceiver* r) { _receivers->removeTouchReceiver(r); }
void TouchController::clear() { _receivers->clear(); }

void TouchController::onTouch(int type, int id, engine::Vec2 position, int tapCount) {
    // Refusing a down also silences that finger's later moves and up, as no record was opened.
    if (_gate && !_gate(type, id, position, tapCount)) return;
    deliver(type, id, position, tapCount);
}

void TouchController::deliver(int type, int id, engine::Vec2 position, int tapCount) {
    if (!_touches) return;
    TouchPtr touch = _touches->getTouch(id);
    if (touch) {
        touch->update(type, position, tapCount);
        if (type == Touch::TOUCH_UP || type == Touch::TOUCH_CANCEL) {
            touch->setDismissed(true);
            // The local pointer keeps the record alive for the receivers below, which see it
            // already dismissed.
            _touches->removeTouch(id);
        }
    } else {
        // Hover moves and strays of a finger that is not down end here.
        if (type != Touch::TOUCH_DOWN) return;
        touch = std::make_shared<Touch>(id, position, type);
        _touches->insertTouch(id, touch);
    }
    _receivers->handleTouch(touch);
}

void TouchController::destroyObject() {
    if (_touches) _touches->clear();
    if (_receivers) _receivers->clear();
    // With the records gone, deliver drops later events at its first check.
    _touches.reset();
    _receivers.reset();
}
