#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/scene/Font.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Texture.h"
#include "services/AtlasDeck.h"
#include "services/AtlasFrame.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonOptions.h"

// "DEVICE_SMALL", "DEVICE_MEDIUM" or "DEVICE_LARGE"; empty until the window has opened, so
// paths resolved before that take no suffix.
extern std::string DEVICE_RESOLUTION_CLASS;

struct AtlasEntry;

// The one way into the asset bundle: resolution variants of bundle files, atlas frames,
// textures and fonts shared by path, image decks, and skeletons with a pool for reuse.
class AssetService {
public:
    // The global instance. Start-up creates it after the configuration has loaded, calls
    // initObject, and after the window has opened determineDeviceResolutionClass. A new
    // create replaces the previous instance (a fresh game in the same process).
    static AssetService& create();
    static void destroy();
    static bool exists();

    AssetService() = default;
    AssetService(const AssetService&) = delete;
    AssetService& operator=(const AssetService&) = delete;

    // Reads the bundle path and the resolution suffixes from the client configuration, and
    // installs the configuration's default texture as the fallback for failed loads.
    void initObject();
    // Stops when a configured face cannot be read: every text of the game is drawn in them.
    void requireFonts() const;
    void destroyObject() {}

    void determineDeviceResolutionClass();
    static std::string resolutionClassForHeight(double screenHeight);

    // The bundle path of the device's variant of a file ("a/b--large.png") when it exists,
    // else of the plain file.
    std::string pathForBundleFile(const std::string& name) const;
    // Whether the variant or the plain file exists in the bundle.
    bool hasBundleFile(const std::string& name) const;

    // Scans one atlas description so its images are served from the page. A strong atlas
    // has its page loaded now and kept for the program's life. False (and logged) when the
    // description is missing or unusable; its images are then served as plain files.
    bool loadAtlasMetadata(const std::string& path, bool strong);
    // Starts reading the pages of the strong atlases among these on worker threads, so that
    // loadAtlasMetadata finds them read and on the GPU. Pages already cached are left alone.
    void preloadStrongAtlases(const std::vector<AtlasEntry>& atlases);
    // The frame record of an image path, or nullptr when no scanned atlas has it.
    const AtlasFrame* atlasFrame(const std::string& imagePath) const;

    // A deck showing the image, from its atlas page when it has one. A file that is missing
    // still gets a deck; its texture draws the fallback.
    std::shared_ptr<AtlasDeck> deckForImage(const std::string& imagePath);
    // The texture a deck for the image would use, read now (with a renderer its pixels are
    // read on a worker and go up by a later frame); kept only while the caller holds it.
    std::shared_ptr<engine::Texture> readImageAhead(const std::string& imagePath);
    // The texture a deck for that texture path would use now, if any is cached.
    std::shared_ptr<engine::Texture> cachedTexture(const std::string& texturePath) const;

    std::shared_ptr<engine::Font> font(const std::string& path);

    // Forgets weakly cached textures that nothing uses any more, 0.1 s from now.
    void releaseTextures();

    // Fills the absent keys of a skeleton options record with their defaults.
    static void applyDefaults(spine::SkeletonOptions& options);
    // "spine/chasers/penguin.json-0.5": skeletons are pooled by file and load scale.
    static std::string poolKey(const std::string& path, double scale);
    // The pool key of a call: file and scale, and a digest of the options that shape the
    // drawables a skeleton makes (text places and sizes, font, image and colour overrides,
    // text slots drawn as images) when there are any. Texts and touch actions are set anew on
    // every take, so they need no key of their own.
    static std::string poolKey(const std::string& path, const spine::SkeletonOptions& options);

    // A skeleton of that file (relative to the bundle root) in its setup pose, in the layer
    // (or none), taken from the pool when one of its key is idle there. The defaults are
    // filled into the caller's record. A pooled skeleton was built with the same shaping
    // options; its texts, touch actions, layer, priority, cache and bone drawing follow this
    // call. Nothing (and logged) when the file is missing.
    std::shared_ptr<spine::Skeleton> spineSkeleton(const std::string& path, const std::shared_ptr<engine::Layer>& layer,
                                                   spine::SkeletonOptions& options);
    std::shared_ptr<spine::Skeleton> spineSkeleton(const std::string& path, const std::shared_ptr<engine::Layer>& layer,
                                                   spine::SkeletonOptions&& options = {});

    // The setup data of a skeleton file at a load scale, read and parsed on the first call
    // only; nothing when the file is missing. Loading reads the track objects' files ahead so
    // a run never parses one while it fills the world.
    std::shared_ptr<spine::SkeletonData> skeletonData(const std::string& path, double scale);

    // Idle skeletons kept per pool key. Every new record of one kind on screen at once left
    // its surplus idle for good, so an unbounded pool grew for as long as the game ran; a crowd
    // larger than what is kept builds new skeletons in the middle of a run.
    static constexpr size_t POOL_IDLE_LIMIT = 12;

    // Gives a skeleton back for reuse; the caller has taken it out of its layer. Skeletons
    // not made by this service's spineSkeleton (an earlier game's in the same process) are
    // ignored, and so is one beyond the key's idle limit.
    void queueSkeleton(const std::shared_ptr<spine::Skeleton>& skeleton);
    // The oldest idle skeleton of the key, or nothing.
    std::shared_ptr<spine::Skeleton> dequeueSkeleton(const std::string& key);
    // Forgets one key's idle skeletons, or all of them.
    void purgeSkeletonPool(const std::optional<std::string>& key = std::nullopt);
    size_t pooledCount(const std::string& key) const;
    size_t pooledTotal() const;
    // How many skeleton files have been read and parsed so far: each file and scale is read
    // once, and every later skeleton of it is built on the same setup data.
    size_t skeletonFilesRead() const { return _skeletonFilesRead; }
    // How many skeletons of each pool key have been built so far (not taken from the pool).
    const std::map<std::string, size_t>& skeletonsBuilt() const { return _skeletonsBuilt; }
    // Reports a missing or unreadable bundle file once, in every build; the game goes on
    // without it.
    void reportUnreadable(const std::string& message) const;

private:
    std::shared_ptr<engine::Texture> _texture(const std::string& path);
    std::shared_ptr<engine::Texture> _cacheTexture(const std::string& path, bool strong, bool background = false);
    // Loads (with a renderer: uploads) the texture now; one that cannot be read is reported.
    void _load(engine::Texture& texture, bool strong);
    // Gives a skeleton taken from the pool the texts and touch actions of this call.
    static void _renew(spine::Skeleton& skeleton, const spine::SkeletonOptions& options);
    std::shared_ptr<spine::Skeleton> _readSkeleton(const std::string& path, const std::string& key,
                                                   const spine::SkeletonOptions& options);

    std::string _bundlePath;
    std::map<std::string, std::string> _resolutionSuffix;
    std::unordered_map<std::string, std::shared_ptr<const AtlasFrame>> _atlasTable;
    // Hashed: every picture an object shows asks for its page (paths share long prefixes).
    std::unordered_map<std::string, std::weak_ptr<engine::Texture>> _textureCache;
    std::unordered_map<std::string, std::shared_ptr<engine::Texture>> _textureCacheStrong;
    std::map<std::string, std::shared_ptr<engine::Font>> _fontCache;
    std::map<std::string, std::deque<std::shared_ptr<spine::Skeleton>>> _skeletonPool;
    // Setup data (with its attachment loader) by resolved file and scale.
    std::map<std::string, std::shared_ptr<spine::SkeletonData>> _skeletonData;
    size_t _skeletonFilesRead = 0;
    std::map<std::string, size_t> _skeletonsBuilt;
    std::unordered_set<const spine::SkeletonData*> _dataRead;
    mutable std::set<std::string> _reported;
    engine::Guard<AssetService> _guard{this};
};

// The global asset service; it must have been created.
AssetService& assetService();
