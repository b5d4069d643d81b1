/*
 * Creates proxies already tied to a viewport, shares each with the caller, and can empty the
 * layers of all the proxies held.
 */
#include "common/LayerProxiesCollection.h"

std::shared_ptr<LayerProxy> LayerProxiesCollection::createLayerProxyAndAddToCollection(
    const engine::Viewport* viewport) {
    auto proxy = std::make_shared<LayerProxy>();
    proxy->initViewPortProxy(viewport);
    addLayerProxyToCollection(proxy);
    return proxy;
}

void LayerProxiesCollection::clearLayerProxies() {
    _layerProxiesCollection.forEach([](const std::shared_ptr<LayerProxy>& p, int) { p->clear(); });
}
