#include "tools/bundlegen/ArtCatalog.h"

#include <stdexcept>

namespace bundlegen {

std::unique_ptr<Canvas> ArtRequest::canvas(engine::Vec2 fallback) const {
    engine::Vec2 size = entry.size.value_or(fallback);
    if (size.x <= 0 || size.y <= 0) throw std::invalid_argument("no design size for " + entry.path);
    return std::make_unique<Canvas>(size.x, size.y, pixelsPerUnit);
}

void ArtCatalog::add(const std::string& path, Drawer drawer) {
    if (!_drawers.emplace(path, std::move(drawer)).second) throw std::logic_error("two drawers for " + path);
}

const ArtCatalog::Drawer* ArtCatalog::find(const std::string& path) const {
    auto it = _drawers.find(path);
    return it == _drawers.end() ? nullptr : &it->second;
}

}  // namespace bundlegen
