/*
 * Exercises coins, the magnet and health as pickups: objects are placed through the fixture,
 * started, then touched or disabled directly. What follows is read from the world's coin total and
 * magnet state, the skier, the achievement counters, the current animation and the sounds played.
 * Several tests repeat the touch after the pickup, because an object goes on counting taps once
 * inactive while its effect must be granted a single time.
 */
#include <string>
#include <vector>

#include "config/Config.h"
#include "engine/core/Clock.h"
#include "game/AchTracker.h"
#include "game/GameController.h"
#include "game/Skier.h"
#include "game/objects/Health.h"
#include "game/objects/Magnet.h"
#include "game/objects/TapCoin.h"
#include "tests/objects/ObjectsFixture.h"

namespace {

struct PickupTest : ObjectsFixture {
    // Pickups are counted under "disabled_" plus the kind's name; the coin kinds also add to the
    // shared "disabled_coin".
    double counter(const std::string& key) { return gc().achTracker()->getValue(key); }
    // A collected coin may sound with any one of these four keys, so tests accept the whole group
    // instead of one name.
    static bool isCoinSound(const std::string& key) {
        return key == "coin1" || key == "coin2" || key == "coin3" || key == "coin4";
    }
};

}  // namespace

TEST_F(PickupTest, ATapCollectsACoinOnceForItsValue) {
    struct Case {
        std::string kind;
        int value;
    };
    // Each kind its own value, so a coin counting another's value shows.
    const std::vector<Case> cases = {
        {"coin_silver", 2}, {"coin_gold", 5}, {"coin_silver_small", 1}, {"coin_gold_small", 3}};
    // Raised by 1000 before each coin is added, so the coins stand at 1000, 2000, 3000 and 4000,
    // well apart from one another.
    double x = 0;
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto coin = add<TapCoin>(c.kind, x += 1000, 500);
        coin->start();
        auto at = pointHitting(*coin);
        ASSERT_TRUE(at.has_value());
        // Counted before the touch, while the coin is untouched. With a point over 3 props, taps
        // would be 3 after the first touch-down and 6 after the second.
        long props = hits(*coin, *at);
        down(*at, 1);
        // Every arrival of the touch-down counts; only the first collects.
        EXPECT_EQ(coin->taps, props);
        // Runs 2, 7, 8, 11 in the order of the cases.
        total += c.value;
        EXPECT_EQ(world->collectedCoins, total);
        EXPECT_FALSE(coin->active);
        EXPECT_FALSE(coin->idle);
        EXPECT_EQ(animation(*coin), "collect");  // "disable"
        // Takes the sounds out as well as reading them, which is why the later call can expect
        // none.
        auto sounds = played();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_TRUE(isCoinSound(sounds[0]));

        // A second touch-down while it plays its collection collects nothing more.
        down(*at, 9);
        EXPECT_EQ(coin->taps, 2 * props);
        EXPECT_EQ(world->collectedCoins, total);
        EXPECT_TRUE(played().empty());
        EXPECT_EQ(counter("disabled_" + c.kind), 1);
    }
    // One pickup from each of the four kinds meets in the shared counter.
    EXPECT_EQ(counter("disabled_coin"), 4);
}

TEST_F(PickupTest, AFingerSlidingOntoACoinDoesNotCollectIt) {
    auto coin = add<TapCoin>("coin_gold", 1200, 500);
    coin->start();
    auto at = pointHitting(*coin);
    ASSERT_TRUE(at.has_value());
    // The finger lands away from the coin and reaches it by moving, so the coin gets no touch-down
    // of its own.
    auto finger = down({20, 20});
    move(finger, *at);
    EXPECT_TRUE(coin->active);
    EXPECT_EQ(world->collectedCoins, 0);
}

TEST_F(PickupTest, TheMagnetPullsACoinInWithItsOwnAnimation) {
    auto coin = add<TapCoin>("coin_silver", 1200, 500);
    coin->start();
    coin->disable(true);
    EXPECT_EQ(animation(*coin), "collect_magnet");  // "disable_magnet"
    EXPECT_EQ(world->collectedCoins, 2);
    // Neither form of disable may pay or count again once the coin is inactive.
    coin->disable(true);
    coin->disable(false);
    EXPECT_EQ(world->collectedCoins, 2);
    EXPECT_EQ(counter("disabled_coin"), 1);
    EXPECT_EQ(counter("disabled_coin_silver"), 1);
    // The outcome plays out and rests on its last frame.
    playOut(*coin);
    // Ten more frames must leave the time exactly equal, so the animation neither loops nor runs
    // on past its end.
    double rested = coin->animationState->currentTime;
    frames(10);
    EXPECT_EQ(coin->animationState->currentTime, rested);
    EXPECT_GE(rested, coin->animationState->current->duration);
}

TEST_F(PickupTest, TappingTheMagnetStartsItsEffect) {
    auto magnet = add<Magnet>("magnet", 1200, 900);
    magnet->start();
    EXPECT_FALSE(world->magnetEnabled());
    tap(*magnet);
    EXPECT_FALSE(magnet->active);
    EXPECT_TRUE(world->magnetEnabled());
    EXPECT_EQ(animation(*magnet), "collect");
    EXPECT_EQ(counter("disabled_magnet"), 1);
    double effectFrom = world->lastMagnet;
    // Lets the clock move on, so a restarted effect would store a different time in lastMagnet.
    frames(2);
    tap(*magnet, 2);  // counted, but it starts nothing again
    // Proves that the second touch reached the magnet; otherwise an unchanged lastMagnet would
    // show nothing.
    EXPECT_GT(magnet->taps, 1);
    EXPECT_EQ(world->lastMagnet, effectFrom);
}

// The sign above Brek goes ten seconds after the pickup, also when the pickup falls on a frame
// where the clock's frame time, read at that moment, would still call the magnet on.
TEST_F(PickupTest, TheMagnetSignGoesTenSecondsAfterThePickupOnAnyFrame) {
    const double step = engine::Clock::NOMINAL_STEP;
    const long long effect = 600;  // frames of the magnet's ten seconds
    // On paper both sides are equal when 600 steps make ten seconds; floating-point rounding can
    // leave the left one slightly smaller. The loop below looks for the next frame where that
    // happens.
    auto readStillOn = [&](long long f) { return (f + effect) * step < f * step + 10; };
    long long pickup = frame();
    while (!readStillOn(pickup)) ++pickup;
    // The wait comes before the magnet is placed, so that the tap falls on the chosen frame.
    frames(pickup - frame());
    auto magnet = add<Magnet>("magnet", 1200, 900);
    magnet->start();
    tap(*magnet);
    Skier& skier = *gc().skier();
    ASSERT_NE(skier.magnetObject, nullptr);
    // After 599 frames the sign must still be there; the 600th takes it away.
    frames(effect - 1);
    EXPECT_NE(skier.magnetObject, nullptr);
    frames(1);
    EXPECT_EQ(skier.magnetObject, nullptr);
    EXPECT_FALSE(world->magnetEnabled());
}

TEST_F(PickupTest, TappingHealthGivesALifeOnce) {
    ASSERT_NE(gc().skier(), nullptr);
    gc().skier()->lives = 1;
    double lives = gc().skier()->lives;
    auto health = add<Health>("health", 1200, 900);
    health->start();
    tap(*health);
    EXPECT_EQ(gc().skier()->lives, lives + 1);
    auto sounds = played();
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "coin");  // the row's collect sound, after the world's
    tap(*health, 2);
    EXPECT_EQ(gc().skier()->lives, lives + 1);
    EXPECT_EQ(counter("disabled_health"), 1);
    EXPECT_EQ(counter("disabled_magnet"), 0);
}

TEST_F(PickupTest, AnImageCoinTurnsGreyWhenCollected) {
    ObjectKind kind;
    kind.class_ = "TapCoin";
    kind.offset_class = "standing";
    kind.size = engine::Vec2{200, 240};
    kind.offset = {0, 120};
    kind.images = {{"default", "billboards/wax.png"}};
    kind.value = 7;
    kind.sounds.collect = SoundChoice{"cool"};
    // The kind has to be in the table before add names it.
    config.game.objects["paper_coin"] = kind;
    auto coin = add<TapCoin>("paper_coin", 900, 500);
    coin->start();
    EXPECT_EQ(coin->imageProp()->color(), (engine::Color{1, 1, 1, 1}));
    tap(*coin);
    // Alpha is halved along with the three colour channels.
    EXPECT_EQ(coin->imageProp()->color(), (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(world->collectedCoins, 7);
    auto sounds = played();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(isCoinSound(sounds[0]));
    EXPECT_EQ(sounds[1], "cool");  // the row's own, after the world's coin sound
}
