/*
 * Exercises game objects from their config rows to their removal: the class the factory picks,
 * placement and draw order, touch hit tests, animation, and the slide-out that ends with the
 * skeleton back in the pool. Most cases put an object on the gameplay layer with the fixture's
 * add(), call start(), advance time with frames() at sixty steps to a second, and then read the
 * object, its props or the layer. Two cases add made-up rows to config.game.objects, and these
 * must be in place before the factory is asked for that kind.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include "automation/TouchGesture.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "game/objects/GameObjectFactory.h"
#include "game/objects/Health.h"
#include "game/objects/Magnet.h"
#include "game/objects/SwipeObstacle.h"
#include "game/objects/TapCoin.h"
#include "game/objects/TapObstacle.h"
#include "services/AssetService.h"
#include "tests/objects/ObjectsFixture.h"

namespace {

// Adds log capture to the fixture, for the cases where a failure shows up as a log line as well as
// in the return value.
struct GameObjectTest : ObjectsFixture {
    // Lines the call wrote to the log.
    static std::string logged(const std::function<void()>& call) {
        // LOGGING is a global flag, so its value is kept and put back, leaving later tests with
        // the setting they expect. It is on before the call runs, and the captured text is fetched
        // after it.
        bool saved = LOGGING;
        LOGGING = true;
        testing::internal::CaptureStderr();
        call();
        std::string out = testing::internal::GetCapturedStderr();
        LOGGING = saved;
        return out;
    }
};

}  // namespace

TEST_F(GameObjectTest, TheFactoryBuildsTheClassTheRowNames) {
    struct Case {
        std::string kind;
        std::string className;
    };
    const std::vector<Case> cases = {
        {"billboard_wax", typeid(GameObject).name()},
        {"fan_2", typeid(GameObject).name()},
        {"ice2", typeid(TapObstacle).name()},
        {"boxes1", typeid(TapObstacle).name()},
        {"washer", typeid(SwipeObstacle).name()},
        {"camera", typeid(SwipeObstacle).name()},
        {"coin_gold_small", typeid(TapCoin).name()},
        {"magnet", typeid(Magnet).name()},
        {"health", typeid(Health).name()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Built straight from the factory rather than through the layer's addObject, so only the
        // choice of class is under test.
        auto object = GameObjectFactory::create(c.kind, parallax.get());
        ASSERT_NE(object, nullptr);
        // typeid on the dereferenced pointer gives the dynamic type, so a TapObstacle returned as
        // a plain GameObject pointer still reports TapObstacle.
        EXPECT_EQ(typeid(*object).name(), c.className);
        EXPECT_EQ(object->type, c.kind);
        // Comparing addresses shows that settings refers to the row inside the config map, not to
        // a copy of it.
        EXPECT_EQ(&object->settings, &config.game.objects.at(c.kind));
    }
    EXPECT_EQ(GameObjectFactory::objectClassByType("no_such_kind"), nullptr);

    // A copy of a working row with only the class changed, so the failure can come from nothing
    // else.
    ObjectKind odd = config.game.objects.at("ice1");
    odd.class_ = "Obstacle";  // abstract: never built directly
    config.game.objects["odd"] = odd;
    // Looked up first so that found is not null; the null after the next lookup is then a real
    // result and not a leftover.
    GameObjectFactory::ObjectClass found = GameObjectFactory::objectClassByType("ice1");
    ASSERT_NE(found, nullptr);
    std::string out = logged([&] { found = GameObjectFactory::objectClassByType("odd"); });
    EXPECT_EQ(found, nullptr);
    EXPECT_NE(out.find("\tGameObjectFactory\tUnknown object class\n"), std::string::npos) << out;
}

TEST_F(GameObjectTest, FlagsAndActiveLifeByClass) {
    struct Case {
        std::string kind;
        bool obstacle, coin, magnet, health, active;
    };
    // A plain billboard has no role flag and is inactive; the other kinds have exactly one flag
    // and begin active.
    const std::vector<Case> cases = {
        {"billboard_radio", false, false, false, false, false},
        {"ice1", true, false, false, false, true},
        {"fence", true, false, false, false, true},
        {"coin_silver", false, true, false, false, true},
        {"magnet", false, false, true, false, true},
        {"health", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto o = add(c.kind);
        EXPECT_EQ(o->isObstacle, c.obstacle);
        EXPECT_EQ(o->isCoin, c.coin);
        EXPECT_EQ(o->isMagnet, c.magnet);
        EXPECT_EQ(o->isHealth, c.health);
        EXPECT_EQ(o->active, c.active);
        EXPECT_EQ(o->taps, 0);
    }
}

TEST_F(GameObjectTest, PositionAddsTheScaledOffsetAndDrawsLowerObjectsInFront) {
    // barrel1's offset is (100, 170): a swap of the axes shows.
    auto high = add("barrel1", 900, 600);
    // Same kind as the first barrel but lower on the y axis, so the difference in draw priority
    // comes from position.
    auto low = add("barrel1", 1900, 300);
    // SCENE_PADDING goes onto y only; pos holds this anchor, while loc is the anchor plus the
    // offset scaled to the screen.
    engine::Vec2 anchor{1900, 300 + SCENE_PADDING};
    EXPECT_EQ(low->pos, anchor);
    engine::Vec2 expected = anchor + engine::Vec2{config.size.unpack(100), config.size.unpack(170)};
    EXPECT_DOUBLE_EQ(low->loc.x, expected.x);
    EXPECT_DOUBLE_EQ(low->loc.y, expected.y);
    EXPECT_EQ(low->prop->loc(), low->loc);
    ASSERT_FALSE(low->skeleton->props.empty());
    // Extreme starting values that the first drawable replaces. Comparing the lowest priority of
    // one barrel with the highest of the other proves that no part of the two interleaves.
    double lowest = 1e18, highest = -1e18;
    for (const auto& d : low->skeleton->props) lowest = std::min(lowest, d->prop->priority());
    for (const auto& d : high->skeleton->props) highest = std::max(highest, d->prop->priority());
    EXPECT_GT(lowest, highest);

    // An image object is centred on its anchor plus the offset, sized by `size`.
    auto board = add("billboard_cocoa", 500, 450);
    const ObjectKind& kind = config.game.objects.at("billboard_cocoa");
    engine::Prop* image = board->imageProp();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->loc(), board->pos + config.size.unpack(kind.offset));
    // Priority is the negated padded y, so a smaller y gives a larger priority and is drawn in
    // front.
    EXPECT_DOUBLE_EQ(image->priority(), -(450 + SCENE_PADDING));
    auto sized = assetService().deckForImage(kind.images.at("default"));
    auto [x0, y0, x1, y1] = config.size.unpackHalves(*kind.size);
    sized->setRect(x0, y0, x1, y1);
    auto shown = std::dynamic_pointer_cast<engine::QuadDeck>(image->deck());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->rect().xMin, sized->rect().xMin);
    EXPECT_EQ(shown->rect().yMax, sized->rect().yMax);
    EXPECT_LT(shown->rect().xMin, 0);  // centred
}

TEST_F(GameObjectTest, ImagesAreTouchableAtOnceActivatableSkeletonsStayOutOfTheLayer) {
    auto board = add("billboard_wax");
    EXPECT_EQ(board->assetType, GameObject::AssetType::IMAGE);
    EXPECT_EQ(board->imageProp()->layer(), parallax->layer.get());
    EXPECT_TRUE(pointHitting(*board).has_value());

    auto xray = add("air02_xray_brek");
    ASSERT_NE(xray->skeleton, nullptr);
    EXPECT_EQ(xray->assetType, GameObject::AssetType::SPINE);
    EXPECT_EQ(xray->prop, xray->skeleton->prop);
    // The skeleton holds its layer weakly, so lock() yields null when none is set; the ice cube
    // below does have the layer set.
    EXPECT_EQ(xray->skeleton->layer.lock(), nullptr);
    for (const auto& d : xray->skeleton->props) EXPECT_EQ(d->prop->layer(), nullptr);
    auto ice = add("ice1", 3000);
    EXPECT_EQ(ice->skeleton->layer.lock(), parallax->layer);
}

TEST_F(GameObjectTest, AMissingAnimationIsLoggedAndTheCurrentOneGoesOn) {
    auto barrel = add("barrel2");
    barrel->start();
    // "stay" is the skeleton's own animation name, while switchAnimation takes the row's key, here
    // "idle".
    ASSERT_EQ(animation(*barrel), "stay");
    // Starts as true so that the false below must come from the call.
    bool result = true;
    std::string out = logged([&] { result = barrel->switchAnimation("disable_magnet", false); });
    EXPECT_FALSE(result);
    EXPECT_NE(out.find("\tGameObject\tAnimation not found for barrel2: disable_magnet\n"), std::string::npos) << out;
    EXPECT_EQ(animation(*barrel), "stay");
    EXPECT_TRUE(barrel->animationLooping);
    EXPECT_EQ(barrel->previousLoopedAnimation, "idle");
}

TEST_F(GameObjectTest, AOneShotCallsItsCallbackOnceThenResumesTheLoop) {
    auto box = add("boxes1");
    box->start();
    int calls = 0;
    box->switchAnimation("disable_good2", false, [&] { ++calls; });
    // Sets the loop to return to without cutting off the one-shot that is playing, as the next
    // check shows.
    box->resumeLoopedAnimation("idle1");
    ASSERT_EQ(animation(*box), "crack");
    // Stops two frames short of the end: a one-second clip would run 58 frames here, and the five
    // below would carry it to 63, past the end.
    frames(static_cast<long long>(box->animationState->current->duration * 60) - 2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(animation(*box), "crack");
    frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(animation(*box), "stay_cracked");
    // Half a second more, to catch a callback that fires again while the loop runs.
    frames(30);
    EXPECT_EQ(calls, 1);

    // Without a loop to return to, the last frame holds.
    box->disableResumeLoopedAnimation();
    box->switchAnimation("disable_good2", false);
    playOut(*box);
    EXPECT_EQ(animation(*box), "crack");
    EXPECT_FALSE(box->animationLooping);
}

TEST_F(GameObjectTest, StartSkipsIntoTheIdleAnimation) {
    auto barrel = add("barrel1");
    barrel->skipTime = 0.25;
    barrel->start();
    EXPECT_TRUE(barrel->running);
    EXPECT_TRUE(barrel->idle);
    EXPECT_DOUBLE_EQ(barrel->animationState->currentTime, 0.25);
    // Six frames are 0.1 s, which takes the clip from 0.25 to 0.35.
    frames(6);
    EXPECT_NEAR(barrel->animationState->currentTime, 0.35, 1e-9);
    barrel->start();  // ignored while running
    EXPECT_NEAR(barrel->animationState->currentTime, 0.35, 1e-9);

    // Spectators start at a random whole millisecond of up to 3 s, each its own.
    std::vector<double> times;
    for (int i = 0; i < 8; ++i) {
        auto fan = add("fan_3", 500 + 700 * i);
        fan->start();
        double t = fan->animationState->currentTime;
        EXPECT_GE(t, 0.001);
        EXPECT_LE(t, 3.0);
        // Scaled to milliseconds the time must sit on a whole number; the tolerance absorbs
        // floating-point error.
        EXPECT_NEAR(t * 1000, std::round(t * 1000), 1e-6);
        times.push_back(t);
    }
    // After sorting, the ends are the smallest and largest times, so the check needs at least two
    // of the eight to differ, not all of them.
    std::sort(times.begin(), times.end());
    EXPECT_NE(times.front(), times.back());
}

TEST_F(GameObjectTest, ASpectatorRisesIntoPlaceAndAwayWhenStopped) {
    double slide = config.size.unpack(config.game.object_slide_distance);
    auto fan = add("fan_1");
    // loc is the resting place; the glide moves the prop, which is compared with it.
    engine::Vec2 rest = fan->loc;
    fan->start();
    // The prop starts one slide distance below its rest, before any frame has run.
    EXPECT_DOUBLE_EQ(fan->prop->loc().y, rest.y - slide);
    frames(static_cast<long long>(config.game.object_slide_duration * 60) + 2);
    EXPECT_DOUBLE_EQ(fan->prop->loc().y, rest.y);
    double animated = fan->animationState->currentTime;
    frames(3);
    EXPECT_GT(fan->animationState->currentTime, animated);  // the idle loop runs after the glide

    fan->stop();
    // Half the slide, so the fan must be strictly between its rest and one slide distance above
    // it.
    frames(static_cast<long long>(config.game.object_slide_duration * 60) / 2);
    EXPECT_GT(fan->prop->loc().y, rest.y);
    EXPECT_LT(fan->prop->loc().y, rest.y + slide);
}

TEST_F(GameObjectTest, AStoppedSkeletonGoesBackToThePoolAfterTheSlide) {
    const ObjectKind& kind = config.game.objects.at("washer");
    std::string key = AssetService::poolKey(kind.spine->file, config.size.unpack(kind.spine->scale));
    // Empties the pool for this key, so the counts below include only this washer's skeleton.
    assetService().purgeSkeletonPool(key);
    auto washer = add("washer");
    washer->start();
    // Kept because washer->skeleton becomes null after the slide, and the same skeleton must be
    // recognised later.
    auto skeleton = washer->skeleton;
    // Taken while the washer can still be touched; afterwards the same point shows that touches
    // have stopped.
    auto at = pointHitting(*washer);
    ASSERT_TRUE(at.has_value());
    std::vector<double> priorities;
    for (const auto& d : skeleton->props) priorities.push_back(d->prop->priority());

    washer->stop();
    EXPECT_FALSE(washer->running);
    EXPECT_TRUE(washer->stopped);
    EXPECT_EQ(hits(*washer, *at), 0);  // no touches once stopped
    long long slideFrames = static_cast<long long>(config.game.object_slide_duration * 60);
    // Three frames before the end of the slide; the six that follow finish three frames past it.
    frames(slideFrames - 3);
    EXPECT_EQ(washer->skeleton, skeleton);  // still shown while it would slide away
    EXPECT_EQ(assetService().pooledCount(key), 0u);
    EXPECT_NE(skeleton->props.front()->prop->layer(), nullptr);
    frames(6);
    EXPECT_EQ(washer->skeleton, nullptr);
    EXPECT_EQ(assetService().pooledCount(key), 1u);
    for (const auto& d : skeleton->props) EXPECT_EQ(d->prop->layer(), nullptr);

    washer->start();  // stop is final
    EXPECT_FALSE(washer->running);

    // The next washer takes the pooled skeleton.
    // The next washer takes the pooled skeleton, drawn by its own place on the track.
    auto next = add("washer", 2000);
    EXPECT_EQ(next->skeleton, skeleton);
    EXPECT_EQ(assetService().pooledCount(key), 0u);
    // Both washers stand at the same y, so the reused skeleton must end up with the priorities it
    // had before, despite the different x.
    for (size_t i = 0; i < priorities.size(); ++i)
        EXPECT_DOUBLE_EQ(skeleton->props[i]->prop->priority(), priorities[i]);
}

// A layer that has faded out is dropped while its objects still slide away; a new layer is
// often built in the memory the old one had. A sliding object reaches neither.
TEST_F(GameObjectTest, AnObjectThatOutlivesItsLayerReachesNoLayer) {
    auto coin = add<TapCoin>("coin_gold", 600, 400);
    coin->start();
    ASSERT_NE(coin->skeleton, nullptr);
    engine::Vec2 shown = TouchGesture::anchorOnScreen(*coin);
    EXPECT_GT(shown.x, 0);
    EXPECT_GT(shown.y, 0);

    parallax->stop();
    // Released before the new layer is built, so that its memory is free for reuse. Assigning the
    // new one directly would keep both alive at once and rule out a shared address.
    parallax.reset();
    parallax = std::make_shared<Parallax>(*gameplay, 0, 0);
    parallax->world = world.get();
    // (-1, -1) is the answer for an object that has no layer to convert its position.
    EXPECT_EQ(TouchGesture::anchorOnScreen(*coin), (engine::Vec2{-1, -1}));
    EXPECT_FALSE(TouchGesture::touchPoint(*coin).has_value());
    int collected = world->collectedCoins;
    coin->disable(false);
    EXPECT_EQ(world->collectedCoins, collected);
    EXPECT_EQ(parallax->objectOfProp(coin->skeleton->props.front()->prop.get()), nullptr);

    frames(static_cast<long long>(config.game.object_slide_duration * 60) + 3);
    EXPECT_EQ(coin->skeleton, nullptr);  // the slide-out ended and gave the skeleton back
}

TEST_F(GameObjectTest, AStoppedImageLeavesTheLayerAtOnce) {
    auto board = add("billboard_goggles");
    board->start();
    EXPECT_TRUE(board->idle);
    // Found before stop(), since pointsOver skips props without a layer and would return nothing
    // afterwards.
    auto at = pointHitting(*board);
    ASSERT_TRUE(at.has_value());
    // No frames are run after this: an image leaves within the call, unlike a skeleton, which
    // stays for the slide.
    board->stop();
    EXPECT_EQ(board->imageProp()->layer(), nullptr);
    EXPECT_EQ(hits(*board, *at), 0);
}

TEST_F(GameObjectTest, AnImageTapObstacleShowsItsTapsLeftThenTheDisabledColour) {
    ObjectKind kind;
    kind.class_ = "TapObstacle";
    kind.offset_class = "standing";
    kind.size = engine::Vec2{300, 400};
    kind.offset = {0, 200};
    // The picture follows the taps left: two show "taps2" (cocoa), and one shows "taps1" (radio).
    kind.images = {
        {"default", "billboards/wax.png"}, {"taps1", "billboards/radio.png"}, {"taps2", "billboards/cocoa.png"}};
    kind.taps = 2;
    kind.name = "CRATES";
    config.game.objects["crate"] = kind;
    auto crate = add<TapObstacle>("crate");
    // Images of one atlas share a texture: the deck's place on the page tells them apart.
    auto shows = [&](const std::string& image) {
        auto deck = std::dynamic_pointer_cast<engine::QuadDeck>(crate->imageProp()->deck());
        auto wanted = assetService().deckForImage(image);
        return deck && deck->texture() == wanted->texture() && deck->uvQuad() == wanted->uvQuad();
    };
    EXPECT_TRUE(shows("billboards/cocoa.png"));
    crate->start();
    // Each tap uses its own finger id, as one finger counts only once for an obstacle.
    tap(*crate, 1);
    EXPECT_TRUE(shows("billboards/radio.png"));
    EXPECT_FALSE(shows("billboards/cocoa.png"));
    // played() also empties the record, so the later check sees only the second tap's sound.
    EXPECT_EQ(played(), (std::vector<std::string>{"obstacleGood"}));  // no partial sound in the row
    tap(*crate, 2);
    EXPECT_FALSE(crate->active);
    EXPECT_EQ(crate->imageProp()->color(), (engine::Color{0.15f, 0.3f, 0.15f, 0.3f}));
    EXPECT_EQ(played(), (std::vector<std::string>{"obstacleGood"}));
    // Destroyed obstacles are counted under the row's name, not under its kind "crate".
    EXPECT_EQ(rules().destroyed().at("CRATES"), 1);
}
