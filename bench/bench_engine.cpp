/*
 * Times the frame loop idle and under load, and the layer's point lookup with and without movement
 * between lookups. Each benchmark builds its scene before the timed loop, so set-up is not
 * measured, and fixed seeds scatter the props the same way on each run. Results go to
 * DoNotOptimize so that the compiler cannot drop the work.
 */
#include <benchmark/benchmark.h>

#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTarget.h"

namespace {
engine::PlatformOptions headless() {
    engine::PlatformOptions o;
    o.headless = true;
    return o;
}

std::shared_ptr<engine::Prop> scatteredProp(engine::Random& random, const std::shared_ptr<engine::QuadDeck>& deck) {
    auto p = std::make_shared<engine::Prop>();
    p->setDeck(deck);
    p->setLoc(random.uniform(0, 4000), random.uniform(0, 1000));
    p->setRot(random.uniform(0, 360));
    p->setPriority(random.range(0, 10));
    return p;
}

// The loop has no exit, so the task never finishes by itself. The pointer is taken by value so
// that the coroutine's own frame keeps the prop alive while it is suspended. The wait comes first,
// so the prop stays at its scattered place until the task is resumed.
engine::Task mover(std::shared_ptr<engine::Prop> prop) {
    while (true) {
        co_await engine::nextFrame();
        prop->setLoc(prop->loc().x + 1, prop->loc().y);
    }
}
}  // namespace

// The frame loop's own cost: clock, events, scheduler, tweens, no drawing.
static void BM_EmptyHeadlessFrame(benchmark::State& state) {
    engine::Engine eng(headless());
    for (auto _ : state) benchmark::DoNotOptimize(eng.runFrame());
}
BENCHMARK(BM_EmptyHeadlessFrame);

// 10 000 threads each moving one of 10 000 props, then the layer drawn into a NullTarget.
static void BM_BusyFrame(benchmark::State& state) {
    engine::Engine eng(headless());
    engine::Random random;
    random.seed(1);
    auto deck = std::make_shared<engine::QuadDeck>();
    deck->setRect(0, 0, 64, 64);
    auto layer = std::make_shared<engine::Layer>();
    for (int i = 0; i < 10000; ++i) {
        auto p = scatteredProp(random, deck);
        layer->insertProp(p);
        eng.scheduler.start(mover(p));
    }
    engine::NullTarget target;
    for (auto _ : state) {
        eng.runFrame();
        // Drawn after the frame has run, so the draw works on the positions the movers have just
        // set.
        layer->draw(target);
    }
    benchmark::DoNotOptimize(target.drawCalls());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// A touch among 10 000 props when nothing moved since the last one.
static void BM_HitTest(benchmark::State& state) {
    engine::Random random;
    random.seed(2);
    auto deck = std::make_shared<engine::QuadDeck>();
    deck->setRect(0, 0, 64, 64);
    engine::Layer layer;
    for (int i = 0; i < 10000; ++i) layer.insertProp(scatteredProp(random, deck));
    size_t hits = 0;
    for (auto _ : state) hits += layer.propsAt({random.uniform(0, 4000), random.uniform(0, 1000)}).size();
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_HitTest);

// The same touch right after everything moved: the grid is rebuilt first.
static void BM_HitTestAfterMovement(benchmark::State& state) {
    engine::Random random;
    random.seed(3);
    auto deck = std::make_shared<engine::QuadDeck>();
    deck->setRect(0, 0, 64, 64);
    engine::Layer layer;
    for (int i = 0; i < 10000; ++i) layer.insertProp(scatteredProp(random, deck));
    auto first = layer.props().front();
    size_t hits = 0;
    for (auto _ : state) {
        // Only the first prop moves, by 1 unit before each lookup; the other 9,999 stay where they
        // were scattered.
        first->setLoc(first->loc().x + 1, first->loc().y);
        hits += layer.propsAt({random.uniform(0, 4000), random.uniform(0, 1000)}).size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_HitTestAfterMovement)->Unit(benchmark::kMicrosecond);
