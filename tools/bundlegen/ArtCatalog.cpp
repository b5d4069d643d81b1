/*
 * Keeps drawers in maps by path and finds them again, an exact path before the longest matching
 * family prefix. Registering relies on emplace, which leaves an existing entry alone and reports
 * it. Lookups return pointers into the maps, or null when nothing fits.
 */
#include "tools/bundlegen/ArtCatalog.h"

#include <stdexcept>

namespace bundlegen {

void ArtCatalog::add(const std::string& path, Drawer drawer) {
    if (!_drawers.emplace(path, std::move(drawer)).second) throw std::logic_error("two drawers for " + path);
}

void ArtCatalog::addFamily(const std::string& prefix, Drawer drawer) {
    // An empty prefix would match every path, yet its length of 0 could never beat bestLength
    // below.
    if (prefix.empty() || !_families.emplace(prefix, std::move(drawer)).second)
        throw std::logic_error("two drawers for the family " + prefix);
}

const ArtCatalog::Drawer* ArtCatalog::find(const std::string& path) const {
    if (auto it = _drawers.find(path); it != _drawers.end()) return &it->second;
    const Drawer* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [prefix, drawer] : _families) {
        // With families "trees/" and "trees/far_", the path "trees/far_1.png" matches both, and
        // the second wins with 10 characters against 6.
        if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() > bestLength) {
            best = &drawer;
            bestLength = prefix.size();
        }
    }
    return best;
}

void ArtCatalog::addSkeleton(const std::string& path, SkeletonDrawer drawer) {
    if (!_skeletons.emplace(path, std::move(drawer)).second) throw std::logic_error("two drawers for " + path);
}

const ArtCatalog::SkeletonDrawer* ArtCatalog::findSkeleton(const std::string& path) const {
    auto it = _skeletons.find(path);
    return it == _skeletons.end() ? nullptr : &it->second;
}

}  // namespace bundlegen
