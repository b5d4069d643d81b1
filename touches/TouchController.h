#pragma once
#include <memory>

#include "touches/TouchCollection.h"
#include "touches/TouchListener.h"
#include "touches/TouchReceiversCollection.h"

// The single dispatcher: keeps the open touch records and offers each updated record to
// its receivers.
class TouchController : public TouchListener {
public:
    TouchController();
    void addTouchReceiver(TouchReceiver* r);
    void removeTouchReceiver(TouchReceiver* r);
    void clear();  // removes every receiver; open touches stay
    void onTouch(int type, int id, engine::Vec2 position, int tapCount) override;
    void initObject() {}
    void destroyObject();
    int openTouches() const { return _touches ? _touches->size() : 0; }

private:
    std::unique_ptr<TouchCollection> _touches;
    std::unique_ptr<TouchReceiversCollection> _receivers;
};
