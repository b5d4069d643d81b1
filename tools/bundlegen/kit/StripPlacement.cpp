/*
 * Looks through the parallax layers for the first background with the given image and derives the
 * strip's top from its centre offset and height.
 */
#include "tools/bundlegen/kit/StripPlacement.h"

#include <stdexcept>

#include "config/Config.h"

namespace bundlegen {

StripPlacement::StripPlacement(const std::string& image) {
    for (const LayerDescription& layer : config.game.parallaxes) {
        if (layer.background && layer.background->image == image) {
            _top = layer.background->offsetY + layer.background->size.y / 2;
            return;
        }
    }
    throw std::invalid_argument("no layer tiles " + image);
}

}  // namespace bundlegen
