#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/levels/LayerDescription.h"
#include "config/levels/ObjectKind.h"
#include "engine/core/Vec2.h"
#include "game/objects/GameObjectFactory.h"
#include "touches/Touch.h"

namespace engine {
class Layer;
class Prop;
class Transform;
class TweenHandle;
}  // namespace engine
namespace spine {
class SlotDrawable;
}  // namespace spine
class GameObject;
class World;

// One placed layer of the world: tiles its background strip, spawns objects from its rows,
// drops what fell behind, passes touches to the objects under the finger, draws the swipe
// trail and fades. Everything lies in the layer's own coordinates (x from world offset * m,
// y = 0 at the bottom of the screen) and never moves; the camera does.
class Parallax : public std::enable_shared_from_this<Parallax> {
public:
    // Where the spawning stopped, in layer coordinates.
    struct Ends {
        double objectsDefault = 0;         // the left bound at placement
        std::map<size_t, double> objects;  // per row index: where its cursor stopped
        double background = 0;             // where the tiling stopped
    };
    struct BackgroundTile {
        std::shared_ptr<engine::Prop> prop;
        double bound = 0;  // right edge
    };

    Parallax(const LayerDescription& settings, double leftBound, double worldOffset, double coordinateOffset = 0);
    // A layer not placed yet (made ahead of its use): place it before anything else.
    explicit Parallax(const LayerDescription& settings);
    // Where the layer starts (layer x), the world's offset times the multiplier, and the offset
    // its rows' coordinates count from.
    void place(double leftBound, double worldOffset, double coordinateOffset = 0);
    ~Parallax();
    Parallax(const Parallax&) = delete;
    Parallax& operator=(const Parallax&) = delete;

    void initBackground(double bound);
    void initObjects(double bound);
    // Does now what the first fill, reaching `reach` beyond the layer's left bound, needs and
    // draws nothing for: looks up the kinds of every spawn row and makes the props of the tiles
    // (without their deck, which the fill sets), so that the fill, in a frame that also changes
    // the scene, mostly draws.
    void prepareFirstFill(double reach);
    // Builds an object of the kind through the factory at (x, y + SCENE_PADDING) now; null when
    // the kind has no class.
    std::shared_ptr<GameObject> addObject(const std::string& kind, double x, double y);

    // With deferBuilds set, a fill draws every random number of a spawn at once but builds the
    // object (skeleton, props, decks, first pose) only when asked to here, in a later frame,
    // so that no frame pays for a whole fill. A spawn that would be on screen is built at once,
    // unless the layer makes its spawns transparent (a fade in that begins next frame).
    // Built late, an object is the one it would have been: it takes its place in `objects` by
    // spawn order and the colour the layer's fades since its spawn would have given it.
    bool deferBuilds = false;
    // Builds the oldest pending spawns: every one up to the last whose left reach (layer x)
    // lies at or before `due`, then up to `extra` more. Returns how many it built.
    size_t buildPending(double due, size_t extra = 0);
    // What the start check needs of the pending spawns whose left reach lies at or before
    // `due`: built now, except plain pictures drawn hidden (outside the gameplay layer), which
    // wait for the next frame's buildStartedPending and are built started, as their start draws
    // nothing and shows nothing while the layer's fade in has not begun.
    void buildPendingToStart(double due);
    // Builds the spawns the start check left waiting; the world asks in the frame after, before
    // the layer's fade in shows anything. True when it built any.
    bool buildStartedPending();
    void buildAllPending();
    // Builds the oldest pending spawn and gives its cost in units of about 1.5 us: a skeleton
    // or an image whose texture is read now SKELETON_BUILD_COST, another image 1; 0 when
    // nothing waits.
    int buildNextPending();
    static constexpr int SKELETON_BUILD_COST = 4;
    size_t pendingCount() const { return _pending.size(); }
    // The left reach (layer x) of the oldest pending spawn; none when nothing waits.
    std::optional<double> nextPendingLeft() const;
    // While a late object is built: the next random number its construction drew at its
    // spawn, which it takes instead of drawing one now. None otherwise.
    std::optional<int> takeDrawnAhead();
    void trashOldObjects(double bound);
    void trashOldBackgrounds(double bound);

    // One entry per prop under the window point: an object with two props there is listed twice.
    std::vector<GameObject*> objectsAtPoint(engine::Vec2 screenPoint) const;
    // Never consumes the touch: every layer sees it.
    bool handleTouch(const TouchPtr& touch);

    void setOpacity(double a);
    void fadeToAlpha(double a, double duration, std::function<void()> completion = {});
    void fadeIn(double duration, std::function<void()> completion = {});
    void fadeOut(double duration, std::function<void()> completion = {});
    void stop();

    // The back-reference from a prop to the object it belongs to, set by the object for each
    // of its props (and cleared when it lets them go).
    void linkProp(const engine::Prop* prop, GameObject* object);
    void unlinkProp(const engine::Prop* prop);
    GameObject* objectOfProp(const engine::Prop* prop) const;

    // Nothing may hide what the player has to act on: while one of this layer's image objects
    // overlaps one of the window rectangles in `shown` (objects of lower layers, the tutorial's
    // spotlight), it eases to COVER_ALPHA over COVER_FADE seconds, and back once nothing is
    // under it. While the whole layer fades, covering waits.
    void revealBelow(const std::vector<engine::Rect>& shown, double dt);
    // The window rectangle of an object's drawn props (y down), or none when nothing is drawn.
    static std::optional<engine::Rect> screenRect(const GameObject& object);
    static constexpr double COVER_ALPHA = 0.35;
    static constexpr double COVER_FADE = 0.25;  // seconds

    World* world = nullptr;
    const LayerDescription* settings;
    std::shared_ptr<engine::Layer> layer;  // null once stopped
    std::shared_ptr<engine::Transform> camera;
    Ends ends;
    double coordinateOffset = 0;
    double offset = 0;
    double totalOffset = 0;
    std::vector<std::shared_ptr<GameObject>> objects;  // in spawn order
    std::vector<BackgroundTile> backgroundProps;
    bool spawnActiveObjects = true;
    std::optional<double> alpha;
    std::shared_ptr<engine::Prop> swipeProp;
    std::optional<engine::Vec2> touchStart;

private:
    // A spawn drawn and not built yet.
    struct Spawn {
        const std::string* kind;
        double x = 0;
        double y = 0;
        double skipTime = 0;
        std::optional<double> alpha;                     // the layer's alpha when it was drawn
        size_t order = 0;                                // spawn order in this layer
        size_t colourEvent = 0;                          // colour events of the layer before it
        double left = 0;                                 // the left-most layer x it may draw at
        std::vector<int> draws;                          // what its construction draws, drawn at the spawn
        bool started = false;                            // reached by the start check while it waited
        GameObjectFactory::ObjectClass build = nullptr;  // null when the kind has no class
        const ObjectKind* object = nullptr;              // its row of the object table
    };
    // A change of every object's colour while spawns wait: setOpacity's colour, or a fade,
    // whose pilot prop moves with its tween so a late object can join it.
    struct ColourEvent {
        float value = 0;
        std::shared_ptr<engine::Prop> pilot;
        std::shared_ptr<engine::TweenHandle> tween;
        std::shared_ptr<std::vector<std::weak_ptr<spine::SlotDrawable>>> overridden;
    };
    struct RowKind {
        const std::string* name;
        const ObjectKind* kind;  // null when the object table lacks it
        const Range* heights;    // the layer's range for its offset class
        bool scenery;            // class "GameObject": spawns in any world
        // The factory's answers for the kind, asked once per row rather than at every spawn.
        GameObjectFactory::ObjectClass build;
        GameObjectFactory::ConstructionDraws draws;
    };
    void _spawnRow(size_t index, const SpawnRow& row, double bound);
    void _spawn(const RowKind& pick, double x, double y, double skipTime);
    std::shared_ptr<GameObject> _build(const Spawn& spawn);
    // Builds, in spawn order, the pending spawns `buildNow` picks; it may mark those it leaves.
    // True when it built any.
    bool _buildWhere(const std::function<bool(Spawn&)>& buildNow);
    // Gives a late object the colours of the events since its spawn.
    void _replayColours(GameObject& object, size_t fromEvent);
    void _logColourEvent(ColourEvent event);
    void _trimColourEvents();
    const std::vector<RowKind>& _kindsOf(size_t index, const SpawnRow& row);
    // The props of tiles and objects that fades colour.
    std::vector<std::shared_ptr<engine::Prop>> _fadingProps() const;

    std::unordered_map<const engine::Prop*, GameObject*> _propObjects;
    // How far each covering object has faded, 0 (as drawn) to 1 (at COVER_ALPHA); objects
    // drawn as they are have no entry.
    std::unordered_map<const GameObject*, double> _covering;
    int _layerFades = 0;  // whole-layer fades running
    std::map<size_t, std::vector<RowKind>> _rowKinds;
    std::shared_ptr<engine::TweenHandle> _swipeFade;
    std::vector<std::shared_ptr<engine::Prop>> _spareTiles;  // made ahead, taken by the fill
    std::deque<Spawn> _pending;
    size_t _startedPending = 0;  // spawns in _pending marked started
    const std::vector<int>* _buildDraws = nullptr;
    size_t _buildDrawsTaken = 0;
    size_t _spawned = 0;
    std::deque<ColourEvent> _colourEvents;
    size_t _colourEventsBefore = 0;  // events forgotten from the front of _colourEvents
};
