/*
 * Resolves bundle names to files and shares what is read from them: textures, fonts, atlas frames
 * and skeletons. Names go through pathForBundleFile, so the result depends on the configuration
 * taken by initObject and on the current resolution class. An image is looked up in the atlas
 * table first, then its page or plain file in the texture caches. A skeleton comes from the pool
 * under a key made of file, scale and shaping options, or is built on cached setup data, and
 * returns to the pool under that same key. create must run before assetService is called, and
 * initObject before anything is loaded, because it empties the caches.
 */
#include "services/AssetService.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/io/Files.h"
#include "services/AtlasScanner.h"
#include "services/SkeletonLoader.h"
#include "skeleton/SkeletonJson.h"

std::string DEVICE_RESOLUTION_CLASS;

namespace {

std::unique_ptr<AssetService> instance;

LoggerProxy& logger() {
    static LoggerProxy& log = LoggingService::get().getLogger("AssetService");
    return log;
}

// The extension is the final dot and one or more letters or digits ending the name.
size_t extensionStart(const std::string& name) {
    size_t dot = name.find_last_of('.');
    // Returning the full length means no extension, so a suffix is then appended to the end of the
    // name.
    if (dot == std::string::npos || dot + 1 == name.size()) return name.size();
    // A dot in a folder name is ruled out by the slash after it: "v1.0/hero" gives its length, 9.
    // The cast is needed because isalnum is undefined for negative char values.
    for (size_t i = dot + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return name.size();
    return dot;
}

// Keeps the final slash. Without a slash npos + 1 wraps to 0 and the folder is empty.
std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

}  // namespace

AssetService& AssetService::create() {
    // A fresh game resolves paths without a suffix until its window has opened.
    DEVICE_RESOLUTION_CLASS.clear();
    // Destroys the previous service, so a reference from an earlier assetService call must not be
    // kept across this.
    instance = std::make_unique<AssetService>();
    return *instance;
}

void AssetService::destroy() { instance.reset(); }

bool AssetService::exists() { return instance != nullptr; }

AssetService& assetService() {
    // Code that can run after destroy, such as a destructor, has to ask exists first.
    if (!instance) throw std::logic_error("the asset service has not been created");
    return *instance;
}

void AssetService::initObject() {
    // The path and suffixes are set first because resolving the default texture below already uses
    // them.
    _bundlePath = config.client.bundle_path.value_or("");
    _resolutionSuffix = config.client.resolution_suffix.value_or(std::map<std::string, std::string>{});
    _atlasTable.clear();
    _textureCache.clear();
    _textureCacheStrong.clear();
    _fontCache.clear();
    _skeletonPool.clear();
    _skeletonData.clear();
    // Holds bare addresses of the data owned by _skeletonData, so the two are cleared together.
    // Skeletons still in use from before are then refused by queueSkeleton.
    _dataRead.clear();
    if (!config.default_texture.empty()) {
        auto fallback = std::make_shared<engine::Texture>(pathForBundleFile(config.default_texture));
        fallback->load(true);
        fallback->setFilterLinear(true);
        engine::Texture::setFallback(fallback);
    }
}

void AssetService::requireFonts() const {
    // Tests the same resolved path that font would open. A face with an empty name is skipped.
    for (const std::string& face : {config.fonts.default_, config.fonts.style}) {
        std::string path = pathForBundleFile(face);
        if (!face.empty() && !engine::Font::readable(path))
            throw std::runtime_error("Cannot read the font " + path + ": the game cannot show its texts without it");
    }
}

std::string AssetService::resolutionClassForHeight(double screenHeight) {
    // The limits belong to the larger class: 639 is small, 640 and 1079 are medium, 1080 is large.
    if (screenHeight < 640) return "DEVICE_SMALL";
    if (screenHeight < 1080) return "DEVICE_MEDIUM";
    return "DEVICE_LARGE";
}

void AssetService::determineDeviceResolutionClass() {
    // Textures and fonts are cached by their unresolved names, so those loaded earlier keep the
    // file they came from. Setup data is keyed by resolved path and is read again if its variant
    // differs.
    DEVICE_RESOLUTION_CLASS = resolutionClassForHeight(SCREEN_HEIGHT);
}

std::string AssetService::pathForBundleFile(const std::string& name) const {
    auto suffix = _resolutionSuffix.find(DEVICE_RESOLUTION_CLASS);
    if (suffix != _resolutionSuffix.end() && !suffix->second.empty()) {
        // With the suffix "--large", "a/b.png" splits at 3 into "a/b" and ".png", and the suffix
        // goes between them.
        size_t ext = extensionStart(name);
        std::string candidate = _bundlePath + name.substr(0, ext) + suffix->second + name.substr(ext);
        if (engine::files::exists(candidate)) return candidate;
    }
    // Returned without a check that the file exists, so callers must cope with a missing one.
    return _bundlePath + name;
}

bool AssetService::hasBundleFile(const std::string& name) const {
    return engine::files::exists(pathForBundleFile(name));
}

bool AssetService::loadAtlasMetadata(const std::string& path, bool strong) {
    std::string resolved = pathForBundleFile(path);
    auto text = engine::files::read(resolved);
    logger().log("Scanning atlas at " + resolved);
    AtlasScanner::Result scan = AtlasScanner::scan(text);
    switch (scan.outcome) {
        case AtlasScanner::Outcome::NO_DATA:
            logger().log("Failed: no data");
            reportUnreadable("Atlas " + resolved + " skipped: no data");
            return false;
        case AtlasScanner::Outcome::NO_JSON:
            logger().log("Failed: no JSON data");
            reportUnreadable("Atlas " + resolved + " skipped: no JSON data");
            return false;
        case AtlasScanner::Outcome::NO_FRAMES_OR_META:
            logger().log("Failed: no frames or meta");
            reportUnreadable("Atlas " + resolved + " skipped: no frames or meta");
            return false;
        case AtlasScanner::Outcome::SCANNED:
            break;
    }
    // A later atlas replaces the record of an image path already in the table. Decks made earlier
    // share ownership of the old record and keep it.
    for (auto& [imagePath, frame] : scan.frames)
        _atlasTable[imagePath] = std::make_shared<const AtlasFrame>(std::move(frame));
    // For an atlas that is not strong, just the frames are stored; its page is loaded when a deck
    // first asks for it and is then held weakly.
    if (strong) {
        auto read = _textureCacheStrong.find(scan.image);
        // A page read in the background goes up now (at once when its reading is done), and one
        // that could not be read is reported like any other.
        if (read != _textureCacheStrong.end()) {
            _load(*read->second, true);
        } else if (auto inUse = cachedTexture(scan.image)) {
            // A page already in use is kept as it is rather than loaded twice.
            _textureCacheStrong[scan.image] = inUse;
        } else {
            _cacheTexture(scan.image, true);
        }
    }
    logger().log("Scanned atlas at " + path);
    return true;
}

void AssetService::preloadStrongAtlases(const std::vector<AtlasEntry>& atlases) {
    for (const auto& atlas : atlases) {
        if (!atlas.strong) continue;
        // Only the page's name is needed now; the frames are scanned when loading asks.
        AtlasScanner::Result scan = AtlasScanner::scan(engine::files::read(pathForBundleFile(atlas.path)));
        // An unusable description is passed over silently here, since loadAtlasMetadata reports
        // it. A cached page is skipped so that its entry is not replaced by a second texture.
        if (scan.outcome != AtlasScanner::Outcome::SCANNED || cachedTexture(scan.image)) continue;
        _cacheTexture(scan.image, true, true);
    }
}

// The pointer belongs to the table: scanning an atlas with the same image path or calling
// initObject can free it, so it is for immediate use.
const AtlasFrame* AssetService::atlasFrame(const std::string& imagePath) const {
    auto it = _atlasTable.find(imagePath);
    return it == _atlasTable.end() ? nullptr : it->second.get();
}

std::shared_ptr<engine::Texture> AssetService::cachedTexture(const std::string& texturePath) const {
    // Strong first: atlas pages live there, so a deck costs one lookup. A path is cached anew
    // only when neither map holds it alive, so a path alive in both holds the same texture.
    auto strong = _textureCacheStrong.find(texturePath);
    if (strong != _textureCacheStrong.end()) return strong->second;
    auto weak = _textureCache.find(texturePath);
    // An entry can outlive its texture; lock then gives null and the caller loads the file anew.
    return weak == _textureCache.end() ? nullptr : weak->second.lock();
}

// Makes a new texture and overwrites the map entry without looking, so callers check the caches
// first. A texture that is not strong lives on solely through the returned pointer.
std::shared_ptr<engine::Texture> AssetService::_cacheTexture(const std::string& path, bool strong, bool background) {
    logger().log("Caching texture: " + path);
    auto texture = std::make_shared<engine::Texture>(pathForBundleFile(path));
    if (strong)
        _textureCacheStrong[path] = texture;
    else
        _textureCache[path] = texture;
    texture->setFilterLinear(true);
    if (background)
        texture->loadInBackground();
    else
        _load(*texture, strong);
    return texture;
}

void AssetService::_load(engine::Texture& texture, bool strong) {
    // A texture that fails to load stays in its cache, so while it is alive later requests get it
    // back without another attempt.
    if (!texture.load(strong)) reportUnreadable("Image " + texture.path() + " cannot be read: drawn blank");
}

std::shared_ptr<engine::Texture> AssetService::_texture(const std::string& path) {
    if (auto texture = cachedTexture(path)) return texture;
    return _cacheTexture(path, false);
}

// Images of one atlas share a single texture, because the lookup uses the page's name from the
// frame record and not the image path. An image outside the table is its own page.
std::shared_ptr<AtlasDeck> AssetService::deckForImage(const std::string& imagePath) {
    auto it = _atlasTable.find(imagePath);
    if (it == _atlasTable.end()) {
        auto deck = std::make_shared<AtlasDeck>();
        deck->setTexture(_texture(imagePath));
        return deck;
    }
    auto deck = std::make_shared<AtlasDeck>(it->second);
    deck->setTexture(_texture(it->second->image));
    return deck;
}

std::shared_ptr<engine::Texture> AssetService::readImageAhead(const std::string& imagePath) {
    const AtlasFrame* frame = atlasFrame(imagePath);
    // Picks the same cache key as deckForImage, so a deck made while the caller holds the texture
    // finds it.
    const std::string& path = frame ? frame->image : imagePath;
    if (auto texture = cachedTexture(path)) return texture;
    return _cacheTexture(path, false, true);
}

std::shared_ptr<engine::Font> AssetService::font(const std::string& path) {
    auto cached = _fontCache.find(path);
    // Fonts are held strongly, so one stays loaded until initObject runs or the service is
    // destroyed.
    if (cached != _fontCache.end()) return cached->second;
    auto loaded = std::make_shared<engine::Font>(pathForBundleFile(path));
    _fontCache[path] = loaded;
    return loaded;
}

void AssetService::reportUnreadable(const std::string& message) const {
    // insert tells whether the text is new. Messages are compared whole, so two different texts
    // about one file are both logged.
    if (_reported.insert(message).second) logger().warn(message);
}

void AssetService::releaseTextures() {
    // Textures free themselves with their last holder; this just trims the dead map entries.
    // Expiry is judged when the delay ends, so a texture released in the meantime is dropped too.
    // The guard's handle is used because the service may be replaced before then.
    performAfterDelay(0.1, engine::guarded(_guard.handle(), [](AssetService& service) {
                          std::erase_if(service._textureCache,
                                        [](const auto& entry) { return entry.second.expired(); });
                      }));
}

void AssetService::applyDefaults(spine::SkeletonOptions& options) {
    if (!options.font) options.font = config.fonts.default_;
}

std::string AssetService::poolKey(const std::string& path, double scale) {
    char number[32];
    // Fourteen digits hide rounding noise: 0.1 + 0.2 and 0.3 both print as 0.3 and share a key.
    std::snprintf(number, sizeof number, "%.14g", scale);
    return path + "-" + number;
}

std::string AssetService::poolKey(const std::string& path, const spine::SkeletonOptions& options) {
    std::string shape;
    // Writes one line per option, with a letter for its kind, so an offset and a text size of the
    // same tag stay apart. An offset of 1, 2 for "title" becomes "otitle=1,2".
    auto add = [&shape](char field, const std::string& name, const std::string& value) {
        shape += field;
        shape += name;
        shape += '=';
        shape += value;
        shape += '\n';
    };
    auto number = [](double value) {
        char text[32];
        // Seventeen digits reproduce a double exactly, so values that differ at all give different
        // text.
        std::snprintf(text, sizeof text, "%.17g", value);
        return std::string(text);
    };
    for (const auto& [tag, shift] : options.offsets) add('o', tag, number(shift.x) + "," + number(shift.y));
    for (const auto& [tag, size] : options.text_size) add('t', tag, number(size));
    // The default font is left out, so a record gives the same key before and after applyDefaults.
    if (options.font && *options.font != config.fonts.default_) add('f', "", *options.font);
    for (const auto& [slot, image] : options.attachmentOverride) add('a', slot, image);
    for (const auto& [slot, colour] : options.colorOverride)
        add('c', slot, number(colour.r) + "," + number(colour.g) + "," + number(colour.b));
    for (const auto& slot : options.ignoreText) add('i', slot, "");
    std::string key = poolKey(path, options.scale);
    // Without shaping options the key equals that of the path and scale overload.
    if (shape.empty()) return key;
    char digest[24];
    // A dash and 16 hex digits with the terminator take 18 of the 24 bytes. std::hash is only sure
    // to repeat within one run, so the key must not be saved.
    std::snprintf(digest, sizeof digest, "-%016zx", std::hash<std::string>{}(shape));
    return key + digest;
}

void AssetService::_renew(spine::Skeleton& skeleton, const spine::SkeletonOptions& options) {
    skeleton.options.strings = options.strings;
    skeleton.options.actions = options.actions;
    for (const auto& [tag, box] : skeleton.textboxes) {
        auto string = options.strings.find(tag);
        // A tag without a string in this call shows its own name, not the text left by the last
        // owner.
        box->setString(string != options.strings.end() ? string->second : tag);
    }
    for (const auto& drawable : skeleton.props) {
        if (!drawable->slotName) continue;
        auto actions = options.actions.find(*drawable->slotName);
        // Slots without actions in this call are cleared, otherwise a touch would still reach the
        // last owner's actions.
        drawable->actions = actions != options.actions.end() ? std::optional(actions->second) : std::nullopt;
    }
}

std::shared_ptr<spine::Skeleton> AssetService::spineSkeleton(const std::string& path,
                                                             const std::shared_ptr<engine::Layer>& layer,
                                                             spine::SkeletonOptions&& options) {
    // The named parameter is an lvalue here, so this reaches the other overload and does not call
    // itself.
    return spineSkeleton(path, layer, options);
}

std::shared_ptr<spine::Skeleton> AssetService::spineSkeleton(const std::string& path,
                                                             const std::shared_ptr<engine::Layer>& layer,
                                                             spine::SkeletonOptions& options) {
    applyDefaults(options);
    // Computed after the defaults are filled in; on a build the same key is stored in the skeleton
    // for its return to the pool.
    std::string key = poolKey(path, options);
    auto skeleton = dequeueSkeleton(key);
    if (skeleton) {
        _renew(*skeleton, options);
    } else {
        skeleton = _readSkeleton(path, key, options);
        if (!skeleton) return nullptr;
    }
    skeleton->priority = options.priority;
    if (options.cache) {
        skeleton->animationCache = true;
        skeleton->cachePerSecond = *options.cache;
    }
    skeleton->debugLayer = layer;
    skeleton->debugBones = options.debugBones.value_or(false);
    // A pooled skeleton still stands in the pose its last owner left.
    skeleton->setToBindPose();
    // The name "all" addresses the skeleton as a whole, so its actions go to the root target. They
    // are cleared when absent, for the sake of pooled skeletons.
    auto all = options.actions.find("all");
    skeleton->rootTarget.actions = all != options.actions.end() ? std::optional(all->second) : std::nullopt;
    // A pooled skeleton brings its drawables back; a new one has none before its first pose.
    skeleton->addToLayer(layer);
    return skeleton;
}

std::shared_ptr<spine::SkeletonData> AssetService::skeletonData(const std::string& path, double scale) {
    std::string resolved = pathForBundleFile(path);
    std::string key = poolKey(resolved, scale);
    auto cached = _skeletonData.find(key);
    if (cached != _skeletonData.end()) return cached->second;
    // A missing file is not remembered, so the next call looks for it again.
    if (!engine::files::exists(resolved)) return nullptr;
    auto loader = std::make_shared<SkeletonLoader>(*this, folderOf(path));
    spine::SkeletonJson json(loader);
    json.scale = scale;
    auto data = json.readSkeletonDataFile(resolved);
    loader->findImages(*data);
    ++_skeletonFilesRead;
    // Stored only after parsing and finding the images, so an exception on the way leaves no
    // half-read entry. The cache's ownership keeps the address noted in _dataRead valid.
    _skeletonData.emplace(key, data);
    _dataRead.insert(data.get());
    return data;
}

std::shared_ptr<spine::Skeleton> AssetService::_readSkeleton(const std::string& path, const std::string& key,
                                                             const spine::SkeletonOptions& options) {
    auto data = skeletonData(path, options.scale);
    if (!data) {
        reportUnreadable("Skeleton file not found at " + path);
        return nullptr;
    }
    auto skeleton = std::make_shared<spine::Skeleton>(data);
    // Counts builds alone; a skeleton taken from the pool does not pass through here.
    ++_skeletonsBuilt[key];
    skeleton->skeletonData = data;
    skeleton->flipX = false;
    skeleton->flipY = true;
    // queueSkeleton files the skeleton under this key and refuses one whose key is empty.
    skeleton->cacheKey = key;
    skeleton->loader = data->attachmentLoader;
    skeleton->options = options;
    return skeleton;
}

void AssetService::queueSkeleton(const std::shared_ptr<spine::Skeleton>& skeleton) {
    // Data not read since the last initObject marks a skeleton of an earlier game, whose setup
    // data is no longer the cached one.
    if (!skeleton || skeleton->cacheKey.empty() || !_dataRead.count(skeleton->data.get())) return;
    auto& idle = _skeletonPool[skeleton->cacheKey];
    // A thirteenth idle skeleton is not kept and goes when its last holder lets go. Nothing
    // detects one queued twice, which would reach two owners, so a caller queues once and drops
    // its pointer.
    if (idle.size() < POOL_IDLE_LIMIT) idle.push_back(skeleton);
}

std::shared_ptr<spine::Skeleton> AssetService::dequeueSkeleton(const std::string& key) {
    auto list = _skeletonPool.find(key);
    // A list emptied by earlier takes stays in the map, so finding the key is not enough.
    if (list == _skeletonPool.end() || list->second.empty()) return nullptr;
    auto skeleton = list->second.front();
    list->second.pop_front();
    return skeleton;
}

// Affects idle skeletons alone: those in use can still be queued afterwards, and the parsed setup
// data stays cached.
void AssetService::purgeSkeletonPool(const std::optional<std::string>& key) {
    if (key)
        _skeletonPool.erase(*key);
    else
        _skeletonPool.clear();
}

size_t AssetService::pooledCount(const std::string& key) const {
    auto list = _skeletonPool.find(key);
    return list == _skeletonPool.end() ? 0 : list->second.size();
}

size_t AssetService::pooledTotal() const {
    size_t total = 0;
    for (const auto& [key, idle] : _skeletonPool) total += idle.size();
    return total;
}
