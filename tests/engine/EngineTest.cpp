#include "engine/platform/Engine.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/RenderTarget.h"

namespace {
engine::PlatformOptions headless() {
    engine::PlatformOptions o;
    o.headless = true;
    return o;
}
}  // namespace

TEST(EngineTest, OneInstanceReachableWhileItLives) {
    EXPECT_FALSE(engine::Engine::exists());
    EXPECT_THROW(engine::Engine::get(), std::logic_error);
    {
        engine::Engine eng(headless());
        EXPECT_EQ(&engine::Engine::get(), &eng);
        // The refused second engine must leave the first in working order, as the checks below go
        // on using it.
        EXPECT_THROW(engine::Engine second(headless()), std::logic_error);
        EXPECT_FALSE(eng.platform().rendering());
        EXPECT_EQ(eng.platform().viewSize(), (engine::Vec2{1024, 768}));
        EXPECT_EQ(eng.platform().basePath().back(), '/');
    }
    EXPECT_FALSE(engine::Engine::exists());
}

TEST(EngineTest, FramePhasesRunInOrderOnASimulatedClock) {
    engine::Engine eng(headless());
    auto node = std::make_shared<engine::Transform>();
    std::vector<std::pair<long long, double>> seen;  // frame, x as the thread saw it
    // The coroutine reaches its captures through the lambda object, so watch has to outlive the
    // frames run below.
    auto watch = [&]() -> engine::Task {
        while (true) {
            co_await engine::nextFrame();
            seen.push_back({eng.clock.frame(), node->loc().x});
        }
    };
    eng.scheduler.start(watch());
    // One frame long: phase 3 of frame 1 finishes it, after the threads of phase 2 ran.
    eng.tweens.seekLoc(node, {10, 0}, engine::Clock::NOMINAL_STEP, engine::Ease::LINEAR);
    double t0 = eng.clock.deviceTime();
    ASSERT_TRUE(eng.runFrame());
    ASSERT_TRUE(eng.runFrame());
    using Seen = std::vector<std::pair<long long, double>>;
    // In frame 1 the thread still sees x = 0, as the tween moves the node after it; in frame 2 it
    // sees 10.
    EXPECT_EQ(seen, (Seen{{1, 0}, {2, 10}}));
    EXPECT_DOUBLE_EQ(eng.clock.deviceTime() - t0, 2 * engine::Clock::NOMINAL_STEP);
    EXPECT_DOUBLE_EQ(eng.clock.elapsed(), 2 * engine::Clock::NOMINAL_STEP);

    // Without a renderer the render list is not drawn at all.
    auto layer = std::make_shared<engine::Layer>();
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(std::make_shared<engine::QuadDeck>());
    layer->insertProp(prop);
    eng.setRenderList({layer});
    EXPECT_TRUE(eng.runFrame());
    // The layer holds a visible prop, so a count of 0 shows that drawing was skipped, not that
    // there was nothing to draw.
    EXPECT_EQ(eng.platform().beginDraw().drawCalls(), 0);

    eng.requestQuit();
    // A quit request makes runFrame return false, which ends a loop built on it.
    EXPECT_FALSE(eng.runFrame());
}

// The debug readout's two figures: the pages the process holds in RAM (not the address space it
// reserved) and the allocator's bytes in use, each from its own source.
TEST(EngineTest, MemoryUseTellsResidentPagesAndTheHeapApart) {
    engine::Engine eng(headless());
    constexpr size_t MAPPED = size_t{256} << 20;
    engine::MemoryUse before = eng.platform().memoryUse();
    ASSERT_GT(before.resident, 1 << 20);

    void* region = mmap(nullptr, MAPPED, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(region, MAP_FAILED);
    engine::MemoryUse reserved = eng.platform().memoryUse();
    EXPECT_LT(reserved.resident - before.resident, MAPPED / 8) << "reserved, not yet in RAM";
    std::memset(region, 1, MAPPED);
    engine::MemoryUse touched = eng.platform().memoryUse();
    munmap(region, MAPPED);
    EXPECT_GT(touched.resident - before.resident, MAPPED * 0.9);
    EXPECT_LT(touched.heap - before.heap, MAPPED / 8) << "pages mapped past the allocator are no heap";

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's allocator keeps its own books
    constexpr size_t BLOCKS = 100000, BLOCK = 256;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(BLOCKS);
    for (size_t i = 0; i < BLOCKS; ++i) blocks.push_back(std::make_unique<char[]>(BLOCK));
    engine::MemoryUse allocated = eng.platform().memoryUse();
    EXPECT_GT(allocated.heap - touched.heap, 0.95 * BLOCKS * BLOCK);
#endif
}
