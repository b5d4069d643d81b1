#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/levels/LayerDescription.h"
#include "touches/Touch.h"

namespace engine {
class Layer;
class Texture;
}  // namespace engine
class GameController;
class GameObject;
class Parallax;
struct EnvEntry;

// A powerup bought for one run, at the level the player owns.
struct PowerupRecord {
    std::string handle;  // "fast_start", "magnet" or "coins"
    double value = 0;    // fast start: metres; magnet and coins: spawn-chance factors
    int price = 0;
    std::array<std::string, 2> titles;
};

// A platform layer with the order the render list sorts it by.
struct OrderedLayer {
    double order = 0;
    std::shared_ptr<engine::Layer> layer;
};

// The endless track of one mode entry: strings the environments together with cross-fades,
// places the airport interludes, fills every layer ahead in chunks and drops what lies
// behind, and holds the run's pickup state. Lengths are pixels unless a name says otherwise;
// layers of multiplier 1 share the world's x.
class World : public TouchReceiver, public std::enable_shared_from_this<World> {
public:
    World(GameController* gameController, bool demo, bool activeObjects);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void firstEnv();
    void nextEnv();
    void setEnv(const std::string& name);
    void swapEnv(const std::optional<std::string>& oldName, const std::optional<std::string>& newName);
    // Places a layer description; null for a padding layer on a screen without padding.
    std::shared_ptr<Parallax> addParallax(const LayerDescription& description, double leftBound,
                                          double coordinateOffset = 0, double totalOffset = 0);
    void addEnv(const std::string& name, double coordinateOffset, double totalOffset);
    void removeEnv(const std::string& name);
    void addAirportOnRight();

    void move(double step);
    void extend();
    // Builds every spawn still waiting in any layer (the fills draw spawns at once and build
    // their objects over the frames that follow).
    void buildPendingObjects();
    // What a frame without a fill spends on waiting objects, in Parallax::buildNextPending's
    // units: about three skeletons.
    static constexpr int PENDING_BUILD_BUDGET = 12;
    bool extendIfNeeded();
    bool needsExtension() const;
    void trashPast();
    // Left and right edge of the screen in multiplier-1 coordinates.
    std::pair<double, double> visibleBounds() const;

    // Calls `visit` with every track object of every layer and the layer it lives in, over a
    // copy of the layers and of each layer's objects as the walk comes to it, with the world
    // kept alive: a visit may clear, hit or collect an object, spawn, or end the run.
    using ObjectVisit = std::function<void(const Parallax& parallax, const std::shared_ptr<GameObject>& object)>;
    void visitObjects(const ObjectVisit& visit) const;
    void startObjects();
    void updateSkierSkin();
    std::vector<OrderedLayer> getParallaxLayers() const;
    // Layers made ahead in spare frames, unplaced and outside the scene: the airport's while it
    // is still to be placed, then the next environment's, in the order they are added; placing
    // a layer takes the one made for it instead of making it.
    const std::vector<std::shared_ptr<Parallax>>& preparedLayers() const { return _prepared; }
    bool handleTouch(const TouchPtr& touch) override;
    void setSpawnActiveObjects(bool spawn);
    void stop();

    void addPowerup(const PowerupRecord& powerup);
    void collectCoins(int coins);
    void collectMagnet();
    void collectHealth();
    bool magnetEnabled() const;
    double probabilityModifier(const std::optional<std::string>& probabilityClass) const;

    GameController* gameController;  // cleared by stop
    bool demo;
    bool activeObjects;
    double offset = 0;
    double envOffset = 0;
    double ends = 0;
    std::string env;
    std::vector<std::shared_ptr<Parallax>> parallaxes;
    std::vector<std::shared_ptr<Parallax>> killParallaxes;
    bool airportOnRight = false;
    bool inAirport = false;
    std::vector<PowerupRecord> powerups;
    double fastForwardTo = 0;
    bool fastForwarding = false;
    std::optional<double> magnetProbabilityModifier;
    std::optional<double> coinProbabilityModifier;
    int collectedCoins = 0;
    double lastMagnet = -10000;  // the scheduler's seconds
    int failures = 0;
    std::map<std::string, int> ftueHintsShown;
    int ftueHintsLimit = 3;

private:
    void _removeParallax(const std::shared_ptr<Parallax>& parallax);
    // The track's changes of scene, in the order a step checks them: each is due once the
    // travel in the current environment reaches its mark.
    double _travelled() const { return offset - envOffset; }
    bool _leavesEnv(const EnvEntry& entry) const;
    bool _placesAirport() const;
    bool _entersAirport(const EnvEntry& entry) const;
    bool _leavesAirport(const EnvEntry& entry) const;
    bool _sceneChangeDue(const EnvEntry& entry) const;
    // Whether a layer of that description is in the scene.
    bool _placed(const LayerDescription& description) const;
    // Makes one more of the layers placed next (the airport's, or the next environment's) ahead,
    // if one is left to make.
    void _prepareNextLayer(const EnvEntry& entry);
    // The layer made ahead for the description, taken out of the prepared ones; null if none.
    std::shared_ptr<Parallax> _takePrepared(const LayerDescription& description);
    // How far ahead of the screen's right edge (times the layer's multiplier when above 1) an
    // object is started.
    double _startAhead() const;
    // In a frame without a fill: builds waiting objects up to PENDING_BUILD_BUDGET, the most
    // urgent first.
    void _buildPending();
    // Fades the props of front layers that hide an active obstacle, coin or pickup on screen,
    // or the tutorial's spotlight.
    void _revealCovered(double dt);
    void _rebuildRenderList();

    // The airport's pictures are plain files, too large to keep for the whole game: a run reads
    // them as it starts, before the skier moves, and keeps them until it ends.
    std::vector<std::shared_ptr<engine::Texture>> _airportImages;
    std::string _preparedFor;  // the environment (its layers' name) of _prepared
    size_t _preparedUpTo = 0;  // descriptions of config.game.parallaxes looked at for it
    std::vector<std::shared_ptr<Parallax>> _prepared;
};
