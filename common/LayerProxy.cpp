/*
 * Creates the proxy's layer on initialisation; clearing before that does nothing.
 */
#include "common/LayerProxy.h"

void LayerProxy::initViewPortProxy(const engine::Viewport* viewport) {
    _layer = std::make_shared<engine::Layer>();
    _layer->setViewport(viewport);
}

void LayerProxy::clear() {
    if (_layer) _layer->clear();
}
