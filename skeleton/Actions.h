#pragma once
#include <functional>
#include <memory>

#include "engine/core/TouchInfo.h"

namespace spine {

// Touch callbacks of a slot's drawable (or of the whole skeleton). Each is optional and is
// called with the touch record; records are compared by identity.
struct Actions {
    using Callback = std::function<void(const std::shared_ptr<engine::TouchInfo>&)>;
    Callback touchDown;
    Callback touchUp;
    Callback touchUpInside;
    Callback touchMoved;
};

}  // namespace spine
