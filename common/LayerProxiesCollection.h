/*
 * Keeps shared layer proxies in the order they were added, ignoring null ones.
 */
#pragma once
#include <memory>

#include "common/ItemsCollection.h"
#include "common/LayerProxy.h"

class LayerProxiesCollection {
public:
    ItemsCollection<std::shared_ptr<LayerProxy>>& getLayerProxiesCollection() { return _layerProxiesCollection; }
    void addLayerProxyToCollection(std::shared_ptr<LayerProxy> proxy) { _layerProxiesCollection.addItem(proxy); }
    std::shared_ptr<LayerProxy> createLayerProxyAndAddToCollection(const engine::Viewport* viewport);
    void clearLayerProxies();
    /* Drops the proxies without emptying their layers, whereas clearLayerProxies empties the
       layers and keeps the proxies. */
    void clear() { _layerProxiesCollection.clear(); }

private:
    ItemsCollection<std::shared_ptr<LayerProxy>> _layerProxiesCollection;
};
