#pragma once
#include <memory>

#include "engine/scene/Layer.h"

// A layer shown through a viewport, as held by LayerProxiesCollection.
class LayerProxy {
public:
    void initViewPortProxy(const engine::Viewport* viewport);
    void clear();
    const std::shared_ptr<engine::Layer>& layer() const { return _layer; }

private:
    std::shared_ptr<engine::Layer> _layer;
};
