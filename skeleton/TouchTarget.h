#pragma once
#include <memory>
#include <optional>

#include "engine/core/TouchInfo.h"
#include "skeleton/Actions.h"

namespace spine {

// Something that can receive a skeleton's touches: a drawable, or the skeleton's root node.
class TouchTarget {
public:
    virtual ~TouchTarget() = default;

    std::optional<Actions> actions;
    // The last touch that went down on this target; up-inside needs the very same record.
    std::shared_ptr<engine::TouchInfo> touchDown;
};

}  // namespace spine
