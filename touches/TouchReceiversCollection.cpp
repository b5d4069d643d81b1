#include "touches/TouchReceiversCollection.h"

#include <algorithm>

void TouchReceiversCollection::addTouchReceiver(TouchReceiver* r) {
    if (r) _entries.push_back(std::make_shared<Entry>(Entry{r}));
}

void TouchReceiversCollection::removeTouchReceiver(TouchReceiver* r) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [r](const auto& e) { return e->receiver == r; });
    if (it == _entries.end()) return;
    (*it)->removed = true;
    _entries.erase(it);
}

void TouchReceiversCollection::clear() {
    for (const auto& e : _entries) e->removed = true;
    _entries.clear();
}

bool TouchReceiversCollection::handleTouchWithParentResult(const TouchPtr& touch, bool parentResult) {
    if (parentResult) return true;
    // A receiver may add or remove receivers while handling: walk the entries held at the start,
    // skipping any removed since, so a receiver freed mid-walk is never called.
    for (const auto& e : std::vector<std::shared_ptr<Entry>>(_entries)) {
        if (e->removed) continue;
        if (e->receiver->handleTouch(touch)) return true;
    }
    return false;
}
