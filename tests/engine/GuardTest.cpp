#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Guard.h"

namespace {
struct Target {
    std::string name;
    int calls = 0;
    engine::Guard<Target> guard{this};
};
}  // namespace

// A callback made from a guard's handle runs while its target lives, with the arguments it was
// called with, and does nothing once the target is gone or the guard was renewed.
TEST(GuardTest, AGuardedCallRunsOnlyWhileItsHandleLives) {
    std::optional<Target> target;
    target.emplace().name = "a";
    std::function<void(int, const std::string&)> call =
        engine::guarded(target->guard.handle(), [](Target& t, int n, const std::string& word) {
            t.calls += n;
            t.name += word;
        });
    call(2, "b");
    EXPECT_EQ(target->calls, 2);
    EXPECT_EQ(target->name, "ab");

    std::function<void()> before = engine::guarded(target->guard.handle(), [](Target& t) { ++t.calls; });
    target->guard.renew();
    std::function<void()> after = engine::guarded(target->guard.handle(), [](Target& t) { t.calls += 10; });
    before();
    after();
    EXPECT_EQ(target->calls, 12);  // the handle from before the renewal has expired

    auto handle = target->guard.handle();
    target.reset();
    EXPECT_TRUE(handle.expired());
    call(5, "c");  // reaches nothing
    after();
}

// A target held by shared_ptr stays alive for the length of a call that lets it go.
TEST(GuardTest, ASharedTargetLivesThroughTheCallThatDropsIt) {
    struct Tracked {
        explicit Tracked(bool& flag) : gone(flag) {}
        ~Tracked() { gone = true; }
        bool& gone;
    };
    bool gone = false;
    auto owner = std::make_shared<Tracked>(gone);
    int calls = 0;
    auto call = engine::guarded(std::weak_ptr<Tracked>(owner), [&](Tracked& t) {
        ++calls;
        owner.reset();
        EXPECT_FALSE(t.gone);
    });
    call();
    EXPECT_TRUE(gone);
    call();
    EXPECT_EQ(calls, 1);
}
