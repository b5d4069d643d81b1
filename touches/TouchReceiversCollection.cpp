#include "touches/TouchReceiversCollection.h"

bool TouchReceiversCollection::handleTouchWithParentResult(const TouchPtr& touch, bool parentResult) {
    if (parentResult) return true;
    bool result = parentResult;
    // A receiver may add or remove receivers while handling; walk a snapshot.
    for (TouchReceiver* r : std::vector<TouchReceiver*>(_receivers.items())) {
        result = r->handleTouch(touch);
        if (result) break;
    }
    return result;
}
