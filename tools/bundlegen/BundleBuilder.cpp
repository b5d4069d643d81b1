/*
 * Draws the images and skeletons that have a drawer, packs those that belong to an atlas and puts
 * the results into a bundle. build works in two passes: drawing tasks write plain files straight
 * to the bundle and park atlas images in two maps shared under _mutex, then one packing task per
 * atlas reads those maps. Packing must not start before drawing has ended, because it takes no
 * lock. Extra tasks have to be added before build is called.
 */
#include "tools/bundlegen/BundleBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "tools/bundlegen/writers/AtlasPacker.h"
#include "tools/bundlegen/writers/ImageCodec.h"

namespace bundlegen {

namespace {

// The length is checked first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The atlas of a skeleton's image: of the skeleton's atlas and its skins' atlases, the one
// whose folder is the longest that holds the image; none when no folder holds it.
std::optional<std::string> skeletonImageAtlas(const AssetEntry& skeleton, const std::string& image) {
    std::vector<std::string> atlases;
    if (skeleton.atlas) atlases.push_back(*skeleton.atlas);
    for (const auto& [skin, atlas] : skeleton.skin_atlases) atlases.push_back(atlas);
    std::optional<std::string> best;
    for (const std::string& atlas : atlases) {
        std::string folder = folderOf(atlas);
        // An image "menu/red/arm.png" with atlases in "menu/" and "menu/red/" goes to the second.
        // On equal length the earlier atlas stays, so the skeleton's own wins over a skin's. An
        // atlas at the bundle root has an empty folder, which holds every image.
        if (image.compare(0, folder.size(), folder) == 0 && (!best || folder.size() > folderOf(*best).size()))
            best = atlas;
    }
    return best;
}

}  // namespace

BundleBuilder::BundleBuilder(std::vector<AssetEntry> entries, const ArtCatalog& catalog, double pixelsPerUnit)
    : _entries(std::move(entries)), _catalog(catalog), _pixelsPerUnit(pixelsPerUnit) {}

void BundleBuilder::add(std::string name, Generator::Task task) {
    _extra.emplace_back(std::move(name), std::move(task));
}

// Lists images only. build leaves out images and skeletons without a drawer silently, so a caller
// who wants to know about missing images has to ask here.
std::vector<std::string> BundleBuilder::missingArt() const {
    std::vector<std::string> missing;
    for (const AssetEntry& e : _entries)
        if (e.kind == "image" && !_catalog.find(e.path)) missing.push_back(e.path);
    return missing;
}

void BundleBuilder::_draw(const AssetEntry& entry, Bundle& bundle) {
    std::unique_ptr<Canvas> canvas = (*_catalog.find(entry.path))(ArtRequest{entry, _pixelsPerUnit});
    if (entry.atlas) {
        // Only the map is guarded: drawing is done before the lock is taken, so threads do not
        // wait for each other's canvases.
        std::lock_guard lock(_mutex);
        _atlasImages[entry.path] = std::move(canvas);
    } else if (endsWith(entry.path, ".jpg")) {
        bundle.add(entry.path, ImageCodec::jpeg(canvas->surface(), JPEG_QUALITY));
    } else if (endsWith(entry.path, ".png")) {
        bundle.add(entry.path, ImageCodec::png(canvas->surface()));
    } else {
        throw std::invalid_argument("no image format for " + entry.path);
    }
}

void BundleBuilder::_drawSkeleton(const AssetEntry& entry, Bundle& bundle) {
    SkeletonArt art = (*_catalog.findSkeleton(entry.path))(ArtRequest{entry, _pixelsPerUnit});
    bundle.add(entry.path, art.text);
    for (auto& [path, canvas] : art.images) {
        std::optional<std::string> atlas = skeletonImageAtlas(entry, path);
        if (!atlas) {
            bundle.add(path, ImageCodec::png(canvas->surface()));
            continue;
        }
        // The lock lasts for one image and is taken after the branch for plain files, which keeps
        // PNG encoding outside it.
        std::lock_guard lock(_mutex);
        // The packer refuses a path that a plain image drawer gave the same atlas.
        if (!_skeletonImages[*atlas].emplace(path, std::move(canvas)).second)
            throw std::logic_error("image drawn twice: " + path);
    }
}

void BundleBuilder::build(Bundle& bundle, int threads) {
    Generator drawing;
    for (auto& [name, task] : _extra) drawing.add(name, task);
    // Tasks hold references into _entries, so that vector must not change until both runs are
    // over.
    for (const AssetEntry& e : _entries)
        if (e.kind == "image" && _catalog.find(e.path)) drawing.add(e.path, [this, &e](Bundle& b) { _draw(e, b); });
    for (const AssetEntry& e : _entries)
        if (e.kind == "skeleton" && _catalog.findSkeleton(e.path))
            drawing.add(e.path, [this, &e](Bundle& b) { _drawSkeleton(e, b); });
    drawing.run(bundle, threads);

    // Packing starts once every image is drawn.
    Generator packing;
    for (const AssetEntry& atlas : _entries) {
        if (atlas.kind != "atlas") continue;
        packing.add(atlas.path, [this, &atlas](Bundle& b) {
            AtlasPacker packer(atlas.path);
            // Images are added in the order of the entries and skeleton images in path order, so
            // the packer's input does not depend on which thread finished first.
            for (const AssetEntry& e : _entries)
                if (e.kind == "image" && e.atlas == atlas.path && _atlasImages.count(e.path))
                    packer.add(e.path, *_atlasImages.at(e.path));
            if (auto it = _skeletonImages.find(atlas.path); it != _skeletonImages.end())
                for (const auto& [path, canvas] : it->second) packer.add(path, *canvas);
            packer.write(b);
        });
    }
    packing.run(bundle, threads);
    // An atlas named by an image but absent from the entries gets no packing task, and its images
    // would vanish without a word. Looking for the atlas path in the bundle turns that into an
    // error.
    for (const auto& [path, canvas] : _atlasImages) {
        auto listed = [&path = path](const AssetEntry& e) { return e.kind == "image" && e.path == path; };
        const AssetEntry& image = *std::find_if(_entries.begin(), _entries.end(), listed);
        if (!bundle.has(*image.atlas))
            throw std::logic_error(path + " belongs to an atlas the data does not list: " + *image.atlas);
    }
    for (const auto& [atlas, images] : _skeletonImages)
        if (!bundle.has(atlas))
            throw std::logic_error(images.begin()->first + " belongs to an atlas the data does not list: " + atlas);
    _timings = drawing.timings();
    for (const auto& t : packing.timings()) _timings.push_back(t);
}

}  // namespace bundlegen
