#pragma once
#include <memory>

#include "config/GameConfig.h"

namespace engine {
class Layer;
class Prop;
}  // namespace engine
class GameController;

// The rival as far as the world needs him: launched and removed by the world, present while
// he runs. The animated rival fills this in later.
class Competitor {
public:
    static constexpr double ORDER = 100;  // among the world's layers

    explicit Competitor(GameController* gameController);
    ~Competitor();
    Competitor(const Competitor&) = delete;
    Competitor& operator=(const Competitor&) = delete;

    void launch();
    void remove();
    // Present while he runs.
    bool hasSkeleton() const { return _running; }

    GameController* gameController;
    const CompetitorSettings& settings;
    std::shared_ptr<engine::Layer> layer;
    double offset = 0;  // pixels from the screen's left edge
    int launches = 0;

private:
    bool _running = false;
};
