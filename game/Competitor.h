#pragma once
#include <memory>

#include "config/GameConfig.h"

namespace engine {
class Layer;
class ThreadHandle;
class Transform;
}  // namespace engine
namespace spine {
class AnimationState;
class Skeleton;
}  // namespace spine
class GameController;

// Vantrel, the rival of the Sochi tracks: each race starts him left of the screen in a lane
// above or below the skier's line, at a speed a little above the track's, so he overtakes
// the skier; the world launches a new race once he is far past the right edge.
class Competitor {
public:
    static constexpr double ORDER = 100;          // draw order until the first race
    static constexpr double ORDER_FRONT = 100.1;  // in front of the skier: the lane below his line
    static constexpr double ORDER_BEHIND = 98.9;

    explicit Competitor(GameController* gameController);
    ~Competitor();
    Competitor(const Competitor&) = delete;
    Competitor& operator=(const Competitor&) = delete;

    // A new race with a random entry of the competitor table.
    void launch();
    // A new lane and speed, back at the appearing offset; starts the loop unless it runs.
    void start();
    void reset();
    void position();
    void stop();
    // Gives the skeleton back and stops the loop.
    void remove();
    void initCompetitor(const CompetitorSettings& settings);
    void unloadSkeleton();
    // The lane of a whole-number draw: one strictly inside the reserved band round the
    // skier's line goes out to the band's edge; 0 stays.
    static double laneFor(int draw, double reserved);
    // Present while he races.
    bool hasSkeleton() const { return competitorSkeleton != nullptr; }

    GameController* gameController;
    const CompetitorSettings* settings;
    std::shared_ptr<engine::Layer> layer;
    std::shared_ptr<engine::Transform> camera;
    double order = ORDER;  // among the world's layers
    double offset = 0;     // pixels from the base place, growing as he overtakes
    double offset_v = 0;   // pixels above (positive) or below the base place
    double speedMultiplier = 1;
    std::shared_ptr<spine::Skeleton> competitorSkeleton;
    std::shared_ptr<spine::AnimationState> competitorAnimationState;
    bool animate = false;
    int launches = 0;  // races launched so far

private:
    void _frame(double dt);

    std::shared_ptr<engine::ThreadHandle> _thread;
    long long _frames = 0;
    friend struct CompetitorLoop;
};
