#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "tools/bundlegen/ArtCatalog.h"
#include "tools/bundlegen/Bundle.h"
#include "tools/bundlegen/Generator.h"

namespace bundlegen {

// Makes the bundle the game's data asks for: draws every required image that has a
// drawer, packs the atlas images into the atlases the data lists (every listed atlas is
// written, if need be without frames), writes the other images as files by their
// extension (.png or .jpg), writes every required skeleton that has a drawer with its
// attachments' images, and runs the extra pieces (fonts, sounds) added with `add`.
class BundleBuilder {
public:
    BundleBuilder(std::vector<AssetEntry> entries, const ArtCatalog& catalog, double pixelsPerUnit);

    // A piece of work that writes files of its own, run alongside the drawing.
    void add(std::string name, Generator::Task task);
    void build(Bundle& bundle, int threads);

    // Required images that no drawer makes yet, by path.
    std::vector<std::string> missingArt() const;
    // Seconds per piece of work, drawing and packing included.
    std::vector<std::pair<std::string, double>> timings() const { return _timings; }

    static constexpr int JPEG_QUALITY = 90;

private:
    void _draw(const AssetEntry& entry, Bundle& bundle);
    void _drawSkeleton(const AssetEntry& entry, Bundle& bundle);

    std::vector<AssetEntry> _entries;
    const ArtCatalog& _catalog;
    double _pixelsPerUnit;
    std::vector<std::pair<std::string, Generator::Task>> _extra;
    std::mutex _mutex;
    std::map<std::string, std::unique_ptr<Canvas>> _atlasImages;  // by image path
    // Skeleton attachments' images, by atlas and image path.
    std::map<std::string, std::map<std::string, std::unique_ptr<Canvas>>> _skeletonImages;
    std::vector<std::pair<std::string, double>> _timings;
};

}  // namespace bundlegen
