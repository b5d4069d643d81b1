#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/AssetQuery.h"
#include "tools/bundlegen/Canvas.h"

namespace bundlegen {

// What a drawer is asked for: the game's entry for the image (its path, design size and
// atlas) and the resolution the bundle is made at.
struct ArtRequest {
    const AssetEntry& entry;
    double pixelsPerUnit;

    // A canvas of the entry's design size at the bundle's resolution; `fallback` is the
    // design size for entries that name none.
    std::unique_ptr<Canvas> canvas(engine::Vec2 fallback = {}) const;
};

// The drawers of every piece of art, by the bundle path of the image they make. Art
// modules register here; which images exist, how big they are and which atlas they go
// into comes from the game's data, not from the drawers.
class ArtCatalog {
public:
    using Drawer = std::function<std::unique_ptr<Canvas>(const ArtRequest&)>;

    // A second drawer for the same path throws.
    void add(const std::string& path, Drawer drawer);
    const Drawer* find(const std::string& path) const;
    size_t size() const { return _drawers.size(); }

private:
    std::map<std::string, Drawer> _drawers;
};

}  // namespace bundlegen
