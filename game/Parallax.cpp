/*
 * Fills one scrolling layer from left to right and drops what lies behind a given bound.
 * initBackground and initObjects carry on from cursors kept in `ends`, so a caller only passes a
 * growing right bound. _spawnRow draws a spawn's kind, place and chance; _spawn then hands it
 * straight to _build or queues it in _pending, which the buildPending family empties in later
 * frames. Colour changes made while spawns wait are logged as numbered events, and _build replays
 * the ones an object missed. The layer must be placed before it is filled, and stop() ends its use
 * by dropping the layer pointer, which _build tests before making anything.
 */
#include "game/Parallax.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/logging/LoggingService.h"
#include "common/tools.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "game/Globals.h"
#include "game/World.h"
#include "game/objects/GameObject.h"
#include "game/objects/GameObjectFactory.h"
#include "services/AssetService.h"
#include "skeleton/Skeleton.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("Parallax");
    return l;
}

double u(double designUnits) { return config.size.unpack(designUnits); }

// All draws here advance the engine's one generator, so adding, dropping or reordering a draw
// changes the results of those that follow.
engine::Random& rng() { return engine::Engine::get().random; }

// Whole number in [lo, hi] for a range the data writes with fractional ends.
int randomInRange(double lo, double hi) {
    // Both ends are rounded to the nearest whole number first: 1.6 to 3.2 gives 2 to 3.
    return rng().range(static_cast<int>(std::lround(lo)), static_cast<int>(std::lround(hi)));
}

constexpr double BACKGROUND_PRIORITY = -10000;

// Calls `visit` with each prop an object draws: its picture or its skeleton's drawables. A walk
// instead of a list, as the reveal asks it of every shown object every frame.
template <typename Visit>
void forEachProp(const GameObject& object, Visit&& visit) {
    if (engine::Prop* image = object.imageProp()) visit(image);
    if (object.skeleton)
        for (const auto& drawable : object.skeleton->props)
            if (drawable && drawable->prop) visit(drawable->prop.get());
}
// Half the side of the swipe picture before scaling; handleTouch divides by twice this to turn a
// length into a scale.
constexpr double SWIPE_HALF = 5;
constexpr double SWIPE_FADE = 2;
}  // namespace

Parallax::Parallax(const LayerDescription& settings, double leftBound, double worldOffset, double coordinateOffset)
    : Parallax(settings) {
    place(leftBound, worldOffset, coordinateOffset);
}

// Keeps a pointer to the caller's description, not a copy, so the description must outlive the
// layer.
Parallax::Parallax(const LayerDescription& settings) : settings(&settings) {
    double m = settings.multiplier;
    layer = std::make_shared<engine::Layer>();
    layer->setViewport(MAIN_VIEWPORT);
    layer->setParallax(m, m);
    camera = std::make_shared<engine::Transform>();
    layer->setCamera(camera);

    if (settings.show_swipe) {
        auto deck = assetService().deckForImage("swipe.png");
        deck->setRect(-SWIPE_HALF, -SWIPE_HALF, SWIPE_HALF, SWIPE_HALF);
        swipeProp = std::make_shared<engine::Prop>();
        swipeProp->setDeck(deck);
        // Fully transparent until a touch goes down, so the prop can stay in the layer all the
        // time.
        swipeProp->setColor(0, 0, 0, 0);
        swipeProp->setBlendMode(engine::BlendMode::ADD);
        layer->insertProp(swipeProp);
    }
}

Parallax::~Parallax() = default;

// Sets the cursor the tiling starts from and the default for rows that have none yet. Cursors
// already stored in ends.objects are left alone, so placing has to come before the first fill.
// With multiplier 0.5 and worldOffset 300 the camera goes to 600, which the layer scales back to
// 300; a multiplier of 0 would divide by zero, so the camera then stays where it is.
void Parallax::place(double leftBound, double worldOffset, double coordinateOffset) {
    if (settings->debug)
        logger().log("parallax init: lb " + std::to_string(leftBound) + ", offset " + std::to_string(worldOffset) +
                     ", cO " + std::to_string(coordinateOffset));
    ends.objectsDefault = ends.background = leftBound;
    this->coordinateOffset = coordinateOffset;
    offset = worldOffset;
    double m = settings->multiplier;
    // The layer multiplies the camera by m: the camera holds the world's own offset.
    if (m != 0) camera->setLoc(worldOffset / m, 0);
}

// Lays tiles edge to edge until they reach `bound` and remembers where the last one ended. With
// tiles 500 wide starting at 0 and a bound of 1200, they are centred at 250, 750 and 1250 and the
// cursor stops at 1500, so a later call with 1400 adds nothing.
void Parallax::initBackground(double bound) {
    if (!settings->background || !layer) return;
    const LayerBackground& bg = *settings->background;
    double w = u(bg.size.x);
    double cursor = ends.background;
    // Most fills reach no new tile: the deck is made only for one that does.
    if (w <= 0 || cursor >= bound) return;
    auto deck = assetService().deckForImage(bg.image);
    auto rect = config.size.unpackHalves(bg.size);
    deck->setRect(rect[0], rect[1], rect[2], rect[3]);
    while (cursor < bound) {
        std::shared_ptr<engine::Prop> prop;
        if (_spareTiles.empty()) {
            prop = std::make_shared<engine::Prop>();
        } else {
            prop = std::move(_spareTiles.back());
            _spareTiles.pop_back();
        }
        prop->setDeck(deck);
        if (bg.additive) prop->setBlendMode(engine::BlendMode::ADD);
        // All four channels get the same value, so the colour dims together with the alpha. An
        // unset alpha leaves the prop's colour as it is.
        if (alpha) prop->setColor(*alpha, *alpha, *alpha, *alpha);
        prop->setLoc(cursor + w / 2, u(bg.offsetY) + SCENE_PADDING);
        prop->setPriority(BACKGROUND_PRIORITY);
        layer->insertProp(prop);
        backgroundProps.push_back({prop, cursor + w});
        cursor += w;
    }
    ends.background = cursor;
}

void Parallax::initObjects(double bound) {
    if (!settings->object_distribution) return;
    const auto& rows = *settings->object_distribution;
    for (size_t i = 0; i < rows.size(); ++i) _spawnRow(i, rows[i], bound);
}

// Tiles are counted from 0 rather than from the cursor: 500 wide with a reach of 1200 makes three
// spare props. A width of 0 makes none, as the loop would otherwise never end. The test on the
// rows mirrors the one in _spawnRow, so only rows that can spawn are looked up.
void Parallax::prepareFirstFill(double reach) {
    if (settings->background) {
        double w = u(settings->background->size.x);
        for (double covered = 0; w > 0 && covered < reach; covered += w)
            _spareTiles.push_back(std::make_shared<engine::Prop>());
    }
    if (!settings->object_distribution) return;
    const auto& rows = *settings->object_distribution;
    for (size_t i = 0; i < rows.size(); ++i)
        if (u(rows[i].distance) > 0 && !rows[i].objects.empty()) _kindsOf(i, rows[i]);
}

// Walks the row's cursor to `bound` in fixed steps, making at most one pick per step. The cursor
// left in `ends` is the first step not handled yet, so the next call resumes there without
// repeating or missing one. A row with no step or no kinds only stores its cursor, which also
// keeps the loop from running forever.
void Parallax::_spawnRow(size_t index, const SpawnRow& row, double bound) {
    auto found = ends.objects.find(index);
    double cursor = found != ends.objects.end() ? found->second : ends.objectsDefault + coordinateOffset;
    double step = u(row.distance);
    if (step <= 0 || row.objects.empty()) {
        ends.objects[index] = cursor;
        return;
    }
    // The limits are compared with the cursor, not with the jittered x. Without a start the limit
    // is 0, so steps at negative coordinates spawn nothing; a `hi` of 0 means no end.
    double lo = row.start ? u(*row.start) + totalOffset : 0;
    double hi = row.ends ? u(*row.ends) + totalOffset : 0;
    // Jitter is drawn in hundredths of a design unit: 1.5 becomes 150, and a draw of -75 moves the
    // spawn by -0.75 units.
    long jitter = std::lround(row.jitter * 100);
    const std::vector<RowKind>& kinds = _kindsOf(index, row);
    double p = row.probability;
    if (row.probability_class && world) p *= world->probabilityModifier(row.probability_class);
    for (; cursor < bound; cursor += step) {
        // The list keeps an entry for unknown names too, so each name in the row has the same
        // chance and a name listed twice has double.
        const RowKind& pick = kinds[rng().range(1, static_cast<int>(kinds.size())) - 1];
        const ObjectKind* description = pick.kind;
        if (!description) {
            logger().log("Cannot find object settings for objec type: " + *pick.name);
            continue;
        }
        double x = cursor + u(rng().range(-jitter, jitter) / 100.0);
        double y = pick.heights ? u(randomInRange(pick.heights->lo, pick.heights->hi)) : 0;
        if (lo > cursor || (hi != 0 && cursor >= hi)) continue;
        // A probability of 30 passes for draws 1 to 30 out of 100; 100 or more always passes and
        // anything below 1 never does. The number is drawn before spawnActiveObjects is looked at,
        // so that switch does not shift this draw.
        bool drawn = rng().range(1, 100) <= p;
        if (!drawn || (!pick.scenery && !spawnActiveObjects)) continue;
        if (!description->chain) {
            _spawn(pick, x, y, 0);
            continue;
        }
        const ObjectChain& chain = *description->chain;
        int count = randomInRange(chain.count.lo, chain.count.hi);
        // One gap is drawn for the whole chain. With a count of 3, a gap of 40 and a time offset
        // of 0.2, the links stand at x, x + 40 and x + 80 with skip times 0, 0.2 and 0.4. A count
        // of 0 spawns nothing, and the chain's length does not move the row's cursor.
        double gap = u(randomInRange(chain.distance.lo, chain.distance.hi));
        for (int k = 1; k <= count; ++k)
            _spawn(pick, x + (k - 1) * gap, y, chain.time_offset ? (k - 1) * *chain.time_offset : 0);
    }
    ends.objects[index] = cursor;
}

// Kinds and their height ranges are looked up once per row, not at every step.
const std::vector<Parallax::RowKind>& Parallax::_kindsOf(size_t index, const SpawnRow& row) {
    // The cache is keyed by row index and counts as complete once it has one entry per name.
    // Entries point into the row's names and the layer's offset ranges, so the description must
    // not change while the layer lives.
    auto& kinds = _rowKinds[index];
    if (kinds.size() == row.objects.size()) return kinds;
    kinds.clear();
    for (const std::string& name : row.objects) {
        RowKind k{&name, config.game.object(name), nullptr, false, nullptr, nullptr};
        k.scenery = k.kind && k.kind->class_ == "GameObject";
        if (k.kind) {
            k.build = GameObjectFactory::objectClassByType(name);
            k.draws = GameObjectFactory::constructionDrawsByType(name);
        }
        if (k.kind && k.kind->offset_class) {
            auto range = settings->object_offsets.find(*k.kind->offset_class);
            if (range != settings->object_offsets.end()) k.heights = &range->second;
        }
        kinds.push_back(k);
    }
    return kinds;
}

// Skips the queue whatever deferBuilds says. It still takes the next spawn number, so the object
// lands at the end of `objects`, and no logged colour event is newer than it, so none is replayed.
std::shared_ptr<GameObject> Parallax::addObject(const std::string& kind, double x, double y) {
    Spawn spawn{&kind, x, y, 0, alpha, _spawned++, _colourEventsBefore + _colourEvents.size(), x};
    spawn.build = GameObjectFactory::objectClassByType(kind);
    spawn.object = config.game.object(kind);
    return _build(spawn);
}

// Stamps the spawn with its order and the number of colour events so far, which later tell _build
// its place in `objects` and which colours it missed. The left reach counts only a leftward
// offset: x 300, offset -20 and width 100 in layer units give 300 - 20 - 50 = 230, while an offset
// of 20 gives 250.
void Parallax::_spawn(const RowKind& pick, double x, double y, double skipTime) {
    const ObjectKind& kindSettings = *pick.kind;
    double halfWidth = kindSettings.size ? u(kindSettings.size->x) / 2 : 0;
    Spawn spawn{pick.name,
                x,
                y,
                skipTime,
                alpha,
                _spawned++,
                _colourEventsBefore + _colourEvents.size(),
                x + std::min(0.0, u(kindSettings.offset.x)) - halfWidth};
    spawn.build = pick.build;
    spawn.object = pick.kind;
    // On screen already (the first fill of a layer): no later frame would be early enough.
    double shownUpTo = (world ? world->offset * settings->multiplier : offset) + SCREEN_WIDTH;
    bool hidden = alpha && *alpha == 0;
    if (!deferBuilds || !layer || (spawn.left < shownUpTo && !hidden)) {
        _build(spawn);
        return;
    }
    // Drawn now, right after the row's own draws, so waiting does not change the order in which
    // random numbers are used.
    if (pick.draws) spawn.draws = pick.draws(kindSettings);
    _pending.push_back(std::move(spawn));
}

// Returns null without building when the kind has no class or the layer is stopped. The spawn's
// own alpha is applied before the replay, because the logged events came after it and must win.
// The object is started last, once it is placed, coloured and in the list.
std::shared_ptr<GameObject> Parallax::_build(const Spawn& spawn) {
    const std::string& kind = *spawn.kind;
    if (!spawn.build || !layer) return nullptr;
    // Lets the construction fetch its numbers through takeDrawnAhead. The pointer refers to the
    // caller's spawn, so it is cleared as soon as the construction returns.
    _buildDraws = &spawn.draws;
    _buildDrawsTaken = 0;
    std::shared_ptr<GameObject> object = spawn.build(kind, *spawn.object, this);
    _buildDraws = nullptr;
    object->spawnOrder = spawn.order;
    object->skipTime = spawn.skipTime;
    object->position(spawn.x, spawn.y + SCENE_PADDING);
    if (spawn.alpha) {
        auto a = static_cast<float>(*spawn.alpha);
        forEachProp(*object, [a](engine::Prop* prop) { prop->setColor(a, a, a, a); });
    }
    _replayColours(*object, spawn.colourEvent);
    // `objects` stays sorted by spawn order, which the binary search relies on. With orders 0, 1
    // and 4 present, a late 2 goes in before 4; the newest spawn is simply appended.
    if (objects.empty() || objects.back()->spawnOrder < spawn.order)
        objects.push_back(object);
    else
        objects.insert(std::upper_bound(objects.begin(), objects.end(), spawn.order,
                                        [](size_t order, const auto& o) { return order < o->spawnOrder; }),
                       object);
    if (spawn.started) {
        --_startedPending;
        object->start();
    }
    if (settings->debug) logger().log("Added " + kind + " at " + std::to_string(spawn.x));
    return object;
}

// The queue is in spawn order, not sorted by left reach, so the search runs from the back for the
// last spawn that is due and everything before it is built too. With reaches 100, 400, 250, 600
// and a due of 300, the first three are built, including the one at 400. The result counts spawns
// taken off the queue, even one whose kind has no class.
size_t Parallax::buildPending(double due, size_t extra) {
    auto last = std::find_if(_pending.rbegin(), _pending.rend(), [due](const Spawn& s) { return s.left <= due; });
    size_t count = std::min(_pending.size(), static_cast<size_t>(_pending.rend() - last) + extra);
    for (size_t i = 0; i < count; ++i) {
        Spawn spawn = _pending.front();
        _pending.pop_front();
        _build(spawn);
    }
    _trimColourEvents();
    return count;
}

// The cost is worked out before building, while the texture cache still shows whether the image
// had been read. An image found in an atlas is judged by the atlas picture it lies in.
int Parallax::buildNextPending() {
    if (_pending.empty()) return 0;
    const ObjectKind& kind = *config.game.object(*_pending.front().kind);
    int cost = SKELETON_BUILD_COST;
    if (!kind.images.empty()) {
        // An image read for the first time costs as much as a skeleton.
        const std::string& image = kind.images.begin()->second;
        const AtlasFrame* frame = assetService().atlasFrame(image);
        cost = assetService().cachedTexture(frame ? frame->image : image) ? 1 : SKELETON_BUILD_COST;
    }
    // No reach lies at or before minus infinity, so only the `extra` of 1 decides the count.
    buildPending(-std::numeric_limits<double>::infinity(), 1);
    return cost;
}

// The predicate both picks and marks. A spawn left waiting is counted once even if several checks
// reach it, because the count rises only when the mark is new.
void Parallax::buildPendingToStart(double due) {
    _buildWhere([&](Spawn& spawn) {
        if (spawn.left > due) return false;
        bool hidden = spawn.alpha && *spawn.alpha == 0;
        if (hidden && !settings->show_swipe && !spawn.object->images.empty()) {
            if (!spawn.started) ++_startedPending;
            spawn.started = true;
            return false;
        }
        return true;
    });
}

// The count lets frames with no marked spawn skip the walk over the queue.
bool Parallax::buildStartedPending() {
    return _startedPending > 0 && _buildWhere([](const Spawn& spawn) { return spawn.started; });
}

// Each picked spawn is moved out and erased before it is built, so it is no longer in the queue
// while its construction runs. Colour events are trimmed only after the walk, as the later builds
// may still replay them.
bool Parallax::_buildWhere(const std::function<bool(Spawn&)>& buildNow) {
    bool built = false;
    for (auto spawn = _pending.begin(); spawn != _pending.end();) {
        if (!buildNow(*spawn)) {
            ++spawn;
            continue;
        }
        Spawn now = std::move(*spawn);
        spawn = _pending.erase(spawn);
        _build(now);
        built = true;
    }
    if (built) _trimColourEvents();
    return built;
}

void Parallax::buildAllPending() { buildPending(-std::numeric_limits<double>::infinity(), _pending.size()); }

// Hands the numbers out in the order they were drawn. An object built at once has an empty list,
// so it gets none from the first call on.
std::optional<int> Parallax::takeDrawnAhead() {
    if (!_buildDraws || _buildDrawsTaken >= _buildDraws->size()) return std::nullopt;
    return (*_buildDraws)[_buildDrawsTaken++];
}

// The oldest spawn need not be the left-most: rows are filled one after another, and jitter and
// size shift each reach.
std::optional<double> Parallax::nextPendingLeft() const {
    if (_pending.empty()) return std::nullopt;
    return _pending.front().left;
}

// Event numbers count from the layer's start, so the forgotten ones are subtracted to get an
// index. Events are applied oldest first: a plain one sets its colour, while a fade lets the prop
// join the tween from its present colour, or sets the end colour if it cannot be joined.
void Parallax::_replayColours(GameObject& object, size_t fromEvent) {
    if (fromEvent >= _colourEventsBefore + _colourEvents.size()) return;
    auto& tweens = engine::Engine::get().tweens;
    for (size_t i = fromEvent - _colourEventsBefore; i < _colourEvents.size(); ++i) {
        const ColourEvent& event = _colourEvents[i];
        float a = event.value;
        forEachProp(object, [&](engine::Prop* prop) {
            auto shared = std::static_pointer_cast<engine::Prop>(prop->shared_from_this());
            if (!event.tween || !tweens.followColor(event.tween, shared, prop->color())) prop->setColor(a, a, a, a);
        });
        // Only a running fade needs the override. Adding the drawable to the fade's shared list
        // makes the fade's own end release it along with the others.
        if (!event.tween || event.tween->isDone() || !object.skeleton) continue;
        for (const auto& drawable : object.skeleton->props)
            if (!drawable->colorOverride) {
                drawable->colorOverride = true;
                event.overridden->push_back(drawable);
            }
    }
}

void Parallax::_logColourEvent(ColourEvent event) {
    // Only spawns that wait need to know.
    if (!_pending.empty()) _colourEvents.push_back(std::move(event));
}

// The oldest waiting spawn needs the earliest events, so everything before its stamp can go. With
// events 3, 4 and 5 held and a front spawn stamped 5, events 3 and 4 are dropped and the count of
// forgotten ones becomes 5. With nothing waiting, all go.
void Parallax::_trimColourEvents() {
    size_t keepFrom = _pending.empty() ? _colourEventsBefore + _colourEvents.size() : _pending.front().colourEvent;
    while (!_colourEvents.empty() && _colourEventsBefore < keepFrom) {
        _colourEvents.pop_front();
        ++_colourEventsBefore;
    }
    if (_colourEvents.empty()) _colourEventsBefore = keepFrom;
}

// An object goes once its right edge is left of the bound: at x 100 with a width of 60 it stays
// until the bound passes 130. A kind without a size is judged by its position alone. Spawns still
// waiting are not looked at.
void Parallax::trashOldObjects(double bound) {
    double b = bound - coordinateOffset;
    if (settings->debug) logger().log("Trash bound " + std::to_string(b));
    std::vector<std::shared_ptr<GameObject>> kept;
    kept.reserve(objects.size());
    for (const auto& object : objects) {
        double half = object->settings.size ? u(object->settings.size->x) / 2 : 0;
        if (object->pos.x + half < b) {
            if (settings->debug) logger().log("Trashed " + object->type + " at " + std::to_string(object->pos.x));
            object->stop();
        } else {
            kept.push_back(object);
        }
    }
    objects = std::move(kept);
}

// A tile whose right edge lies exactly on the bound is kept.
void Parallax::trashOldBackgrounds(double bound) {
    std::erase_if(backgroundProps, [this, bound](const BackgroundTile& tile) {
        if (tile.bound >= bound) return false;
        if (layer) layer->removeProp(tile.prop);
        return true;
    });
}

// Props with no linked object are skipped, so a hit on one adds nothing to the result.
std::vector<GameObject*> Parallax::objectsAtPoint(engine::Vec2 screenPoint) const {
    std::vector<GameObject*> found;
    if (!layer || layer->size() == 0) return found;
    for (const auto& prop : layer->propsAt(layer->wndToWorld(screenPoint)))
        if (GameObject* object = objectOfProp(prop.get())) found.push_back(object);
    return found;
}

bool Parallax::handleTouch(const TouchPtr& touch) {
    // Keeps every object alive while the touch is passed around, whatever it does to the list.
    auto alive = objects;
    for (GameObject* object : objectsAtPoint(touch->getScreenPosition())) object->handleTouch(touch);

    if (!settings->show_swipe || !swipeProp || !layer) return false;
    engine::Vec2 p = layer->wndToWorld(touch->getScreenPosition());
    auto& tweens = engine::Engine::get().tweens;
    switch (touch->getTouchType()) {
        case Touch::TOUCH_DOWN:
            // A fade still running from the last swipe would keep pulling the new trail's colour
            // down.
            if (_swipeFade) _swipeFade->stop();
            swipeProp->setColor(1, 1, 1, 1);
            swipeProp->setLoc(p);
            swipeProp->setScl(1, 1);
            touchStart = p;
            break;
        case Touch::TOUCH_MOVE: {
            if (!touchStart) break;
            engine::Vec2 s = *touchStart;
            // The picture is stretched along its y axis between the start and the finger. From (0,
            // 0) to (30, 40) the length is 50, so it sits at (15, 20) with a y scale of 5 and a
            // turn of about -37 degrees; the angle is measured from the y axis, hence x before y
            // in atan2.
            double length = std::hypot(p.x - s.x, p.y - s.y);
            swipeProp->setLoc((p.x + s.x) / 2, (p.y + s.y) / 2);
            swipeProp->setScl(1, length / (2 * SWIPE_HALF));
            swipeProp->setRot(-std::atan2(p.x - s.x, p.y - s.y) / 3.1415 * 180);
            break;
        }
        case Touch::TOUCH_UP:
            _swipeFade = tweens.seekColor(swipeProp, {0, 0, 0, 0}, SWIPE_FADE, engine::Ease::LINEAR);
            break;
        default:
            break;
    }
    return false;
}

std::vector<std::shared_ptr<engine::Prop>> Parallax::_fadingProps() const {
    std::vector<std::shared_ptr<engine::Prop>> props;
    props.reserve(backgroundProps.size() + objects.size());
    for (const auto& tile : backgroundProps) props.push_back(tile.prop);
    for (const auto& object : objects)
        forEachProp(*object, [&props](engine::Prop* prop) {
            props.push_back(std::static_pointer_cast<engine::Prop>(prop->shared_from_this()));
        });
    return props;
}

// Changes what is built and logs the colour for spawns that wait. It leaves `alpha` alone, so
// later spawns are not affected.
void Parallax::setOpacity(double a) {
    // The props themselves, without the list of owners _fadingProps makes for the tweens.
    auto c = static_cast<float>(a);
    for (const auto& tile : backgroundProps) tile.prop->setColor(c, c, c, c);
    for (const auto& object : objects) forEachProp(*object, [c](engine::Prop* prop) { prop->setColor(c, c, c, c); });
    _logColourEvent({static_cast<float>(a), nullptr, nullptr, nullptr});
}

// Tweens the built props and logs the fade for those to come. The end is timed by a separate delay
// of the same duration, which holds the layer only weakly: if the layer is gone by then, the
// drawables that remain are still released and the completion still runs.
void Parallax::fadeToAlpha(double a, double duration, std::function<void()> completion) {
    auto& tweens = engine::Engine::get().tweens;
    ++_layerFades;
    auto to = engine::Color{static_cast<float>(a), static_cast<float>(a), static_cast<float>(a), static_cast<float>(a)};
    tweens.seekColors(_fadingProps(), to, duration, engine::Ease::LINEAR);
    // A posed skeleton puts its slot colours back every frame: its drawables take the fade's
    // colour only while it runs.
    auto overridden = std::make_shared<std::vector<std::weak_ptr<spine::SlotDrawable>>>();
    for (const auto& object : objects)
        if (object->skeleton)
            for (const auto& drawable : object->skeleton->props)
                if (!drawable->colorOverride) {
                    drawable->colorOverride = true;
                    overridden->push_back(drawable);
                }
    if (!_pending.empty()) {
        // The log would drop the event with nothing waiting, so the extra prop and tween are made
        // only when a spawn can use them.
        auto pilot = std::make_shared<engine::Prop>();
        _logColourEvent({to.a, pilot, tweens.seekColor(pilot, to, duration, engine::Ease::LINEAR), overridden});
    }
    std::weak_ptr<Parallax> self = weak_from_this();
    performAfterDelay(duration, [self, overridden, completion = std::move(completion)] {
        for (const auto& weak : *overridden)
            if (auto drawable = weak.lock()) drawable->colorOverride = false;
        if (auto parallax = self.lock()) --parallax->_layerFades;
        if (completion) completion();
    });
}

// Runs in two steps. With alpha at 0, spawns of this step are stamped transparent and may be
// deferred even if on screen. On the next step alpha becomes 1 for new spawns, everything built is
// set to 0 and the fade begins; a spawn still waiting replays both events when built. If the layer
// dies in between, the completion still comes after the duration.
void Parallax::fadeIn(double duration, std::function<void()> completion) {
    // What the world spawns in this same step is made transparent.
    alpha = 0;
    std::weak_ptr<Parallax> self = weak_from_this();
    performAfterDelay(0, [self, duration, completion = std::move(completion)] {
        auto parallax = self.lock();
        if (!parallax) {
            if (completion) performAfterDelay(duration, completion);
            return;
        }
        parallax->alpha = 1;
        parallax->setOpacity(0);
        parallax->fadeToAlpha(1, duration, [self, completion] {
            if (auto p = self.lock()) {
                p->alpha = 1;
                p->setOpacity(1);
            }
            if (completion) completion();
        });
    });
}

// Always starts from full colour, even if the layer was partly faded.
void Parallax::fadeOut(double duration, std::function<void()> completion) {
    setOpacity(1);
    fadeToAlpha(0, duration, std::move(completion));
}

// Can be called again, as the second call finds no layer and empty lists. Without a layer, _build
// makes nothing more.
void Parallax::stop() {
    if (layer)
        for (const auto& tile : backgroundProps) layer->removeProp(tile.prop);
    backgroundProps.clear();
    _spareTiles.clear();
    _pending.clear();
    _startedPending = 0;
    _colourEvents.clear();
    // The list is emptied before the objects stop, so a stop that reaches back into the layer
    // finds none there, while the local copy keeps them alive until all have stopped. The prop
    // links are cleared afterwards.
    auto stopping = std::move(objects);
    objects.clear();
    for (const auto& object : stopping) object->stop();
    _propObjects.clear();
    if (layer) layer->clear();
    layer = nullptr;
    world = nullptr;
}

// Neither pointer is owned, and linking the same prop again replaces its object.
void Parallax::linkProp(const engine::Prop* prop, GameObject* object) { _propObjects[prop] = object; }

void Parallax::unlinkProp(const engine::Prop* prop) { _propObjects.erase(prop); }

GameObject* Parallax::objectOfProp(const engine::Prop* prop) const {
    auto found = _propObjects.find(prop);
    return found == _propObjects.end() ? nullptr : found->second;
}

namespace {
// Strict comparisons: rectangles that only share an edge do not overlap.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}
}  // namespace

// Joins the bounds of the props that are visible, in a layer and not fully transparent. The first
// of them sets the rectangle, so the result is not stretched to the origin.
std::optional<engine::Rect> Parallax::screenRect(const GameObject& object) {
    std::optional<engine::Rect> rect;
    forEachProp(object, [&rect](engine::Prop* prop) {
        engine::Layer* shownIn = prop->layer();
        if (!shownIn || !prop->visible() || prop->color().a <= 0) return;
        engine::Rect w = shownIn->worldRectToWnd(prop->worldBounds());
        if (!rect) rect = w;
        rect->xMin = std::min(rect->xMin, w.xMin);
        rect->yMin = std::min(rect->yMin, w.yMin);
        rect->xMax = std::max(rect->xMax, w.xMax);
        rect->yMax = std::max(rect->yMax, w.yMax);
    });
    return rect;
}

// Moves each image object's fade towards covered or uncovered by dt / COVER_FADE and keeps it
// between 0 and 1: a dt of 0.05 gives steps of 0.2, so five frames for the whole way. An empty
// `shown` still runs while entries remain, to bring them back. An unset `alpha` does not equal 0
// and so does not hold it up.
void Parallax::revealBelow(const std::vector<engine::Rect>& shown, double dt) {
    // A whole-layer fade owns the colours while it runs; covering goes on from where it was after.
    if (!layer || _layerFades > 0 || alpha == 0.0 || (shown.empty() && _covering.empty())) return;
    const double step = dt / COVER_FADE;
    for (const auto& object : objects) {
        engine::Prop* image = object->imageProp();
        if (!image) continue;
        auto found = _covering.find(object.get());
        double fade = found == _covering.end() ? 0 : found->second;
        bool covers = false;
        if (!shown.empty())
            if (auto rect = screenRect(*object))
                covers =
                    std::any_of(shown.begin(), shown.end(), [&](const engine::Rect& r) { return overlaps(*rect, r); });
        double next = std::clamp(fade + (covers ? step : -step), 0.0, 1.0);
        // An object that was never covered is left alone, so its colour is not overwritten every
        // frame.
        if (next == fade && found == _covering.end()) continue;
        if (next == 0)
            _covering.erase(object.get());
        else
            _covering[object.get()] = next;
        // Smoothstep, so the change starts and ends softly.
        double eased = next * next * (3 - 2 * next);
        // Halfway, 0.5 eases to 0.5 and the colour is 1 - 0.65 * 0.5 = 0.675. At 0 it is 1, so the
        // frame that erases the entry also restores the full colour.
        auto a = static_cast<float>(1 - (1 - COVER_ALPHA) * eased);
        image->setColor(a, a, a, a);
    }
    // Objects trashed or stopped meanwhile leave no entry behind.
    std::erase_if(_covering, [this](const auto& entry) {
        // The keys are bare addresses, so a stale entry could be taken for a new object allocated
        // at the same place.
        return std::none_of(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == entry.first; });
    });
}
