#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tools/bundlegen/ArtRequest.h"
#include "tools/bundlegen/kit/Canvas.h"

namespace bundlegen {

// What a skeleton drawer makes: the skeleton file's text and the images of its attachments
// by bundle path. The images go into the skeleton entry's atlas (or the skin atlas whose
// folder holds them), or are written as plain files when no atlas folder holds them.
struct SkeletonArt {
    std::string text;
    std::map<std::string, std::unique_ptr<Canvas>> images;
};

// The drawers of every piece of art, by the bundle path of the image they make. Art
// modules register here; which images exist, how big they are and which atlas they go
// into comes from the game's data, not from the drawers.
class ArtCatalog {
public:
    using Drawer = std::function<std::unique_ptr<Canvas>(const ArtRequest&)>;
    // Given the skeleton's entry, whose slots, skins, animations and attachments it must hold.
    using SkeletonDrawer = std::function<SkeletonArt(const ArtRequest&)>;

    // A second drawer for the same path throws.
    void add(const std::string& path, Drawer drawer);
    // A drawer for every image whose path starts with `prefix`, however many the data
    // names; an exact path, or a longer prefix, wins over it.
    void addFamily(const std::string& prefix, Drawer drawer);
    const Drawer* find(const std::string& path) const;
    // A second drawer for the same skeleton path throws.
    void addSkeleton(const std::string& path, SkeletonDrawer drawer);
    const SkeletonDrawer* findSkeleton(const std::string& path) const;

private:
    std::map<std::string, Drawer> _drawers;
    std::map<std::string, Drawer> _families;
    std::map<std::string, SkeletonDrawer> _skeletons;
};

}  // namespace bundlegen
