/*
 * Races one rival against the skier. Launching picks a table entry, swaps in its skeleton, draws a
 * lane and speed, and starts a coroutine unless one runs. On each frame the coroutine hands the
 * time step to `_frame`, which moves the offset and poses the skeleton. The coroutine holds a
 * plain pointer to the competitor, so the destructor must end the loop first.
 */
#include "game/Competitor.h"

#include <cmath>

#include "common/tools.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transform.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/RunRules.h"
#include "services/AssetService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AnimationStateData.h"
#include "skeleton/Skeleton.h"

namespace {
double u(double designUnits) { return config.size.unpack(designUnits); }
engine::Vec2 u(engine::Vec2 designUnits) { return config.size.unpack(designUnits); }

constexpr long long SKIN_EVERY = 20;  // frames between two re-applications of the skin
}  // namespace

struct CompetitorLoop {
    static engine::Task run(Competitor* competitor) {
        while (competitor->animate) {
            co_await engine::nextFrame();
            // Tested again after the wait, since stop may have cleared the flag meanwhile.
            if (!competitor->animate) break;
            competitor->_frame(StepDelta());
        }
    }
};

// Settings start at the table's first entry so that reset and position have values before any
// launch; the table must not be empty.
Competitor::Competitor(GameController* gameController)
    : gameController(gameController), settings(&config.game.competitors.front()) {
    layer = std::make_shared<engine::Layer>();
    layer->setViewport(MAIN_VIEWPORT);
    camera = std::make_shared<engine::Transform>();
    camera->setLoc(0, -SCENE_PADDING);
    layer->setCamera(camera);
}

Competitor::~Competitor() {
    stop();
    if (competitorSkeleton) competitorSkeleton->removeFromLayer();
}

void Competitor::launch() {
    const auto& entries = config.game.competitors;
    int pick = engine::Engine::get().random.range(0, static_cast<int>(entries.size()) - 1);
    initCompetitor(entries[pick]);
    start();
    ++launches;
}

void Competitor::initCompetitor(const CompetitorSettings& entry) {
    unloadSkeleton();
    // Only the address is kept, so the entry must outlive its use here; launch passes one from the
    // config table.
    settings = &entry;
    spine::SkeletonOptions options;
    options.scale = u(entry.scale);
    competitorSkeleton = assetService().spineSkeleton(entry.spine, layer, options);
    if (!competitorSkeleton) return;
    if (entry.skin) competitorSkeleton->setSkin(entry.skin);
    competitorAnimationState =
        std::make_shared<spine::AnimationState>(std::make_shared<spine::AnimationStateData>(competitorSkeleton->data));
    competitorAnimationState->setAnimation(entry.animations.at("running"), true);
}

// The skeleton and its animation state are dropped together, so `_frame` needs to test only the
// skeleton.
void Competitor::unloadSkeleton() {
    if (!competitorSkeleton) return;
    competitorSkeleton->removeFromLayer();
    assetService().queueSkeleton(competitorSkeleton);
    competitorSkeleton.reset();
    competitorAnimationState.reset();
}

void Competitor::reset() {
    auto& random = engine::Engine::get().random;
    offset = u(settings->appear_x);
    int lane = random.range(static_cast<int>(std::lround(settings->offset_v.lo)),
                            static_cast<int>(std::lround(settings->offset_v.hi)));
    offset_v = u(laneFor(lane, settings->offset_v_reserved));
    order = offset_v < 0 ? ORDER_FRONT : ORDER_BEHIND;
    position();
    // Drawn in whole hundredths: speeds 1.05 to 1.15 give draws 105 to 115, and 110 becomes 1.1.
    // Rounding matters because 1.15 * 100 falls just below 115 in floating point.
    speedMultiplier = random.range(static_cast<int>(std::lround(settings->min_speed * 100)),
                                   static_cast<int>(std::lround(settings->max_speed * 100))) /
                      100.0;
}

// With 40 reserved, a draw of 15 gives 40, -15 gives -40, and 0, 40 and 55 stay.
double Competitor::laneFor(int draw, double reserved) {
    double v = draw;
    if (v > 0 && v < reserved) return reserved;
    if (v < 0 && v > -reserved) return -reserved;
    return v;
}

void Competitor::position() {
    if (competitorSkeleton) competitorSkeleton->prop->setLoc(u(settings->position) + engine::Vec2{offset, offset_v});
}

void Competitor::start() {
    reset();
    // A running loop carries on with the values just drawn; a second loop would move him twice a
    // frame.
    if (animate) return;
    animate = true;
    _thread = engine::Engine::get().scheduler.start(CompetitorLoop::run(this));
}

void Competitor::_frame(double dt) {
    double speed = gameController ? gameController->rules().speed() : 0;
    // Only the surplus over the track's speed moves him: at multiplier 1.1 and speed 600, a step
    // of 0.5 s adds 30 pixels.
    offset += dt * (speedMultiplier - 1) * speed;
    position();
    if (!competitorSkeleton) return;
    double animationSpeed = gameController ? gameController->rules().animationSpeed() : 1;
    competitorAnimationState->update(dt * speedMultiplier * animationSpeed);
    competitorAnimationState->apply(*competitorSkeleton);
    competitorSkeleton->updateWorldTransform();
    if (settings->skin && ++_frames % SKIN_EVERY == 0) competitorSkeleton->setSkin(settings->skin);
}

void Competitor::stop() {
    animate = false;
    if (_thread) _thread->stop();
    _thread.reset();
}

void Competitor::remove() {
    unloadSkeleton();
    stop();
}
