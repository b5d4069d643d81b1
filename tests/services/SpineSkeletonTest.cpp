/*
 * Checks how the asset service builds skeletons and reuses idle ones through a pool. A skeleton
 * from spineSkeleton gets its drawables at its first updateWorldTransform, and goes back through
 * removeFromLayer and then queueSkeleton. A later spineSkeleton call with the same pool key gets
 * that object again, with its layer, texts and actions replaced. Beneath the pool, the data read
 * from a file is kept per scale, so a further skeleton can be built without reading the file
 * again. Pointer comparisons and the service's counters tell these two kinds of reuse apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "services/AssetService.h"
#include "skeleton/SkeletonJson.h"
#include "tests/services/BundleFixture.h"

namespace {

// Provides one file with an image slot and a text slot, so a posed skeleton has two drawables. The
// fixture owns the layer, because a skeleton's own reference to it has to be locked before use.
struct SpineSkeletonTest : BundleFixture {
    void SetUp() override {
        // The base set-up wipes and recreates the bundle folder, so the file can only be written
        // after it.
        BundleFixture::SetUp();
        write(PATH, skeletonJson({{"body", "body"}, {"_text-TITLE-cc", "title"}}));
        layer = std::make_shared<engine::Layer>();
    }
    static constexpr const char* PATH = "spine/thing/thing.json";
    std::shared_ptr<engine::Layer> layer;
};

// Whole scales are written without decimals, so 2.0 ends in "-2" and not "-2.000000". The tests
// below spell such keys out by hand and depend on this form.
TEST(AssetServicePool, KeyIsThePathAndTheScaleAsANumber) {
    EXPECT_EQ(AssetService::poolKey("spine/chasers/penguin.json", 0.5), "spine/chasers/penguin.json-0.5");
    EXPECT_EQ(AssetService::poolKey("a.json", 1), "a.json-1");
    EXPECT_EQ(AssetService::poolKey("a.json", 2.0), "a.json-2");
    EXPECT_EQ(AssetService::poolKey("a.json", 0.35), "a.json-0.35");
}

// Options that shape the drawables keep skeletons apart in the pool; texts, actions and
// priorities do not.
TEST(AssetServicePool, KeyOfACallTellsTheShapingOptionsApart) {
    // Each case changes a fresh set of options, so a different key can only come from that one
    // change.
    auto base = [] {
        spine::SkeletonOptions o;
        o.scale = 0.5;
        return o;
    };
    // With no shaping option set, the key is just the path and the scale, the same as the overload
    // taking a number gives.
    const std::string plain = AssetService::poolKey("t.json", base());
    EXPECT_EQ(plain, "t.json-0.5");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(spine::SkeletonOptions&);
        bool apart;
    };
    const Case cases[] = {
        {"texts", [](spine::SkeletonOptions& o) { o.strings["A"] = "x"; }, false},
        {"priority", [](spine::SkeletonOptions& o) { o.priority = 7; }, false},
        {"actions", [](spine::SkeletonOptions& o) { o.actions["s"].touchDown = [](const auto&) {}; }, false},
        {"text offset",
         [](spine::SkeletonOptions& o) {
             o.offsets["A"] = {1, 2};
         },
         true},
        {"text size", [](spine::SkeletonOptions& o) { o.text_size["A"] = 30; }, true},
        {"another font", [](spine::SkeletonOptions& o) { o.font = "fonts/other.ttf"; }, true},
        {"image override", [](spine::SkeletonOptions& o) { o.attachmentOverride["icon"] = "a.png"; }, true},
        {"colour override",
         [](spine::SkeletonOptions& o) {
             o.colorOverride["s"] = {1, 2, 3};
         },
         true},
        {"text drawn as image", [](spine::SkeletonOptions& o) { o.ignoreText.push_back("_text-A-cc"); }, true},
    };
    // Differing from the plain key is not enough: if two shaping options shared a key, a caller
    // could get drawables shaped for the other one. insert reports false for a key that an earlier
    // case already produced.
    std::set<std::string> keys;
    for (const Case& c : cases) {
        spine::SkeletonOptions o = base();
        c.change(o);
        std::string key = AssetService::poolKey("t.json", o);
        EXPECT_EQ(key != plain, c.apart) << c.name;
        if (c.apart) {
            EXPECT_TRUE(keys.insert(key).second) << c.name << " has a key of its own";
        }
    }
    // Swapped axes of an offset and two overrides of different images differ too.
    spine::SkeletonOptions xy = base(), yx = base();
    xy.offsets["A"] = {1, 2};
    yx.offsets["A"] = {2, 1};
    EXPECT_NE(AssetService::poolKey("t.json", xy), AssetService::poolKey("t.json", yx));
    spine::SkeletonOptions one = base(), two = base();
    one.attachmentOverride["icon"] = "a.png";
    two.attachmentOverride["icon"] = "b.png";
    EXPECT_NE(AssetService::poolKey("t.json", one), AssetService::poolKey("t.json", two));
}

// The options are passed by reference and written to: an unset font becomes the configured
// default, while a font the caller chose stays. A record reused for a second call therefore
// already carries the font.
TEST_F(SpineSkeletonTest, DefaultsAreFilledIntoTheCallersRecord) {
    spine::SkeletonOptions options;
    assets->spineSkeleton(PATH, layer, options);
    EXPECT_EQ(options.font, config.fonts.default_);
    EXPECT_EQ(options.scale, 1);
    EXPECT_EQ(options.priority, 0);
    EXPECT_FALSE(options.cache);

    spine::SkeletonOptions own;
    own.font = "fonts/other.ttf";
    assets->spineSkeleton(PATH, layer, own);
    EXPECT_EQ(own.font, "fonts/other.ttf");
}

TEST_F(SpineSkeletonTest, NewSkeletonIsSetUpFromTheCall) {
    spine::SkeletonOptions options;
    options.scale = 0.5;
    options.priority = 100;
    // One number sets two things: it turns the animation cache on and becomes its rate per second.
    options.cache = 30;
    options.debugBones = true;
    options.strings["TITLE"] = "Hello";
    bool touched = false;
    options.actions["all"].touchDown = [&](const auto&) { touched = true; };
    auto skeleton = assets->spineSkeleton(PATH, layer, options);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->skeletonData, skeleton->data);
    EXPECT_FALSE(skeleton->flipX);
    EXPECT_TRUE(skeleton->flipY);
    // Only the scale shows in the key. The priority, cache, bone drawing, text and action given
    // above add nothing to it.
    EXPECT_EQ(skeleton->cacheKey, "spine/thing/thing.json-0.5");
    EXPECT_NE(skeleton->loader, nullptr);
    EXPECT_EQ(skeleton->data->attachmentLoader, skeleton->loader);
    EXPECT_EQ(skeleton->layer.lock(), layer);
    EXPECT_EQ(skeleton->debugLayer.lock(), layer);
    EXPECT_TRUE(skeleton->debugBones);
    EXPECT_EQ(skeleton->priority, 100);
    EXPECT_TRUE(skeleton->animationCache);
    EXPECT_EQ(skeleton->cachePerSecond, 30);
    // An action filed under "all" goes to the root target and not to a single slot. It is called
    // directly here, without a touch passing through the layer.
    ASSERT_TRUE(skeleton->rootTarget.actions);
    skeleton->rootTarget.actions->touchDown(nullptr);
    EXPECT_TRUE(touched);
    // Read at the load scale, in the setup pose, and with no drawables before its first pose.
    ASSERT_NE(skeleton->findSlot("body")->attachment, nullptr);
    // The file gives the slot the default width of 100, which the scale of 0.5 turns into 50 while
    // reading.
    EXPECT_DOUBLE_EQ(skeleton->findSlot("body")->attachment->width, 50);
    EXPECT_TRUE(skeleton->props.empty());
    EXPECT_EQ(layer->size(), 0u);

    // The first pose creates the drawables, so the checks on props and on the layer's size must
    // stay on their own side of this call.
    skeleton->updateWorldTransform();
    EXPECT_EQ(skeleton->props.size(), 2u);
    // Both drawables, and the one bone's line and circle.
    EXPECT_EQ(layer->size(), 4u);
    EXPECT_EQ(skeleton->textboxes.at("TITLE")->string(), "Hello");
    // The first slot's drawable sits one above the skeleton's own priority: 100 + 1.
    EXPECT_EQ(skeleton->propsBySlot.at("body")->prop->priority(), 101);
}

// A missing file gives a null pointer and a log line instead of a skeleton, so a caller has to
// test the result before using it.
TEST_F(SpineSkeletonTest, MissingFileIsLoggedAndGivesNothing) {
    std::shared_ptr<spine::Skeleton> skeleton;
    std::string out = output([&] { skeleton = assets->spineSkeleton("spine/none/none.json", layer); });
    EXPECT_EQ(skeleton, nullptr);
    EXPECT_TRUE(logged(out, "AssetService", "Skeleton file not found at spine/none/none.json")) << out;
}

TEST_F(SpineSkeletonTest, PoolGivesBackTheSameSkeletonForTheSameFileAndScale) {
    auto first = assets->spineSkeleton(PATH, layer, {.scale = 0.5});
    // The first skeleton is still in use and was not queued, so an equal key alone does not make
    // the service hand it out twice.
    auto unpooled = assets->spineSkeleton(PATH, layer, {.scale = 0.5});
    EXPECT_NE(unpooled, first);

    first->removeFromLayer();
    assets->queueSkeleton(first);
    EXPECT_EQ(assets->pooledCount("spine/thing/thing.json-0.5"), 1u);
    // Scale 1 has a key of its own, so this call builds another skeleton and leaves the idle one
    // in the pool for the next line.
    EXPECT_NE(assets->spineSkeleton(PATH, layer, {.scale = 1}), first);
    EXPECT_EQ(assets->spineSkeleton(PATH, layer, {.scale = 0.5}), first);
    // Handing a skeleton out takes it from the pool, so the count falls from 1 to 0 and a further
    // call cannot get the same one.
    EXPECT_EQ(assets->pooledCount("spine/thing/thing.json-0.5"), 0u);
}

TEST_F(SpineSkeletonTest, PoolKeepsTheFirstIdleSkeletonsUpToTheLimitPerKey) {
    const std::string key = "spine/thing/thing.json-0.5";
    std::vector<std::shared_ptr<spine::Skeleton>> out;
    // Runs one past the limit. All are made before the first is queued, since a call made later
    // would get a pooled skeleton back instead of a new one.
    for (size_t i = 0; i <= AssetService::POOL_IDLE_LIMIT; ++i)
        out.push_back(assets->spineSkeleton(PATH, layer, {.scale = 0.5}));
    auto other = assets->spineSkeleton(PATH, layer, {.scale = 1});
    for (const auto& skeleton : out) {
        skeleton->removeFromLayer();
        assets->queueSkeleton(skeleton);
    }
    other->removeFromLayer();
    assets->queueSkeleton(other);
    // The one past the limit is dropped; another key keeps its own room.
    EXPECT_EQ(assets->pooledCount(key), AssetService::POOL_IDLE_LIMIT);
    EXPECT_EQ(assets->pooledCount("spine/thing/thing.json-1"), 1u);
    // The full key plus the single skeleton at scale 1.
    EXPECT_EQ(assets->pooledTotal(), AssetService::POOL_IDLE_LIMIT + 1);
    // They come back in the order they were queued, which shows that the last one was refused
    // rather than the oldest pushed out.
    for (size_t i = 0; i < AssetService::POOL_IDLE_LIMIT; ++i) EXPECT_EQ(assets->dequeueSkeleton(key), out[i]);
    EXPECT_EQ(assets->dequeueSkeleton(key), nullptr);
}

TEST_F(SpineSkeletonTest, FileIsReadOncePerScaleAndLaterSkeletonsAreBuiltFromTheReadData) {
    spine::SkeletonOptions firstOptions;
    firstOptions.scale = 0.5;
    firstOptions.strings["TITLE"] = "First";
    auto first = assets->spineSkeleton(PATH, layer, firstOptions);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(assets->skeletonFilesRead(), 1u);

    // The first one is still out, so the pool has nothing: the second is built without the file.
    std::filesystem::remove(root / PATH);
    spine::SkeletonOptions secondOptions;
    // Same scale and no shaping option, so both calls have one key and differ only in the text.
    secondOptions.scale = 0.5;
    secondOptions.strings["TITLE"] = "Second";
    std::shared_ptr<spine::Skeleton> second;
    std::string out = output([&] { second = assets->spineSkeleton(PATH, layer, secondOptions); });
    ASSERT_NE(second, nullptr) << out;
    EXPECT_NE(second, first);
    EXPECT_EQ(assets->skeletonFilesRead(), 1u);
    EXPECT_EQ(second->cacheKey, first->cacheKey);
    // The read data and its loader are shared between the two skeletons.
    EXPECT_EQ(second->data, first->data);
    EXPECT_EQ(second->loader, first->loader);
    ASSERT_EQ(second->slots.size(), first->slots.size());
    ASSERT_EQ(second->bones.size(), first->bones.size());
    // The bones are separate objects even though the data is shared, so posing one skeleton does
    // not move the other.
    EXPECT_NE(&second->bones[0], &first->bones[0]);
    // The shared data is already scaled. Scaling it again for the second skeleton would give 25
    // instead of 50.
    EXPECT_DOUBLE_EQ(second->findSlot("body")->attachment->width, 50);

    // Each skeleton still makes its drawables with its own call's options.
    first->updateWorldTransform();
    second->updateWorldTransform();
    EXPECT_EQ(first->textboxes.at("TITLE")->string(), "First");
    EXPECT_EQ(second->textboxes.at("TITLE")->string(), "Second");
    EXPECT_NE(second->propsBySlot.at("body"), first->propsBySlot.at("body"));

    // Another scale is another read, which now finds no file.
    std::shared_ptr<spine::Skeleton> other;
    out = output([&] { other = assets->spineSkeleton(PATH, layer, {.scale = 2}); });
    EXPECT_EQ(other, nullptr);
    EXPECT_TRUE(logged(out, "AssetService", "Skeleton file not found at spine/thing/thing.json")) << out;
    // The failed read is not remembered: once the file is back, the same call succeeds. Only reads
    // that found the file are counted, so the total becomes 2 and not 3.
    write(PATH, skeletonJson({{"body", "body"}, {"_text-TITLE-cc", "title"}}));
    other = assets->spineSkeleton(PATH, layer, {.scale = 2});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(assets->skeletonFilesRead(), 2u);
    // The width of 100 in the file times the scale of 2.
    EXPECT_DOUBLE_EQ(other->findSlot("body")->attachment->width, 200);
}

TEST_F(SpineSkeletonTest, PooledSkeletonComesBackWithItsDrawablesAndTheTextsAndActionsOfTheNewCall) {
    spine::SkeletonOptions firstOptions;
    firstOptions.strings["TITLE"] = "First";
    firstOptions.priority = 10;
    int firstTouches = 0, secondTouches = 0;
    firstOptions.actions["body"].touchDown = [&](const auto&) { ++firstTouches; };
    firstOptions.actions["all"].touchDown = [&](const auto&) { ++firstTouches; };
    auto skeleton = assets->spineSkeleton(PATH, layer, firstOptions);
    skeleton->updateWorldTransform();
    // Leaves green at 0, so that the last check can tell whether the slot's colour was reset on
    // the way through the pool.
    skeleton->findSlot("body")->setColor(255, 0, 0, 255);
    skeleton->removeFromLayer();
    assets->queueSkeleton(skeleton);
    ASSERT_EQ(layer->size(), 0u);

    auto other = std::make_shared<engine::Layer>();
    spine::SkeletonOptions secondOptions;
    secondOptions.strings["TITLE"] = "Second";
    secondOptions.priority = 50;
    // Actions are filed under the full slot name, while texts are filed under the tag inside it,
    // here TITLE.
    secondOptions.actions["_text-TITLE-cc"].touchDown = [&](const auto&) { ++secondTouches; };
    auto again = assets->spineSkeleton(PATH, other, secondOptions);
    // Scale and shaping options match the first call, so the key does too, although the layer,
    // text, priority and actions are all different.
    ASSERT_EQ(again, skeleton);
    // Drawables are back in the new layer at once, before any pose, and keep their priorities.
    EXPECT_EQ(other->size(), 2u);
    EXPECT_EQ(again->layer.lock(), other);
    // The skeleton takes the new priority of 50, but its drawable, made during the first use,
    // stays at 10 + 1 = 11. Priority is not part of the key, so a caller can get drawables ordered
    // for an earlier call.
    EXPECT_EQ(again->priority, 50);
    EXPECT_EQ(again->propsBySlot.at("body")->prop->priority(), 11);
    // Texts and touch actions are the new caller's, none of the first one's left.
    EXPECT_EQ(again->textboxes.at("TITLE")->string(), "Second");
    EXPECT_FALSE(again->propsBySlot.at("body")->actions);
    EXPECT_FALSE(again->rootTarget.actions);
    ASSERT_TRUE(again->propsBySlot.at("_text-TITLE-cc")->actions);
    again->propsBySlot.at("_text-TITLE-cc")->actions->touchDown(nullptr);
    EXPECT_EQ(secondTouches, 1);
    // Neither the slot's action nor the one for the whole skeleton from the first call has run.
    EXPECT_EQ(firstTouches, 0);
    // A text the new call does not give shows its tag, as a new skeleton's does.
    again->removeFromLayer();
    assets->queueSkeleton(again);
    // Without options the scale is 1, as in both earlier calls, so the key matches and the queued
    // skeleton is used again.
    EXPECT_EQ(assets->spineSkeleton(PATH, other)->textboxes.at("TITLE")->string(), "TITLE");
    // Back in its setup pose.
    EXPECT_EQ(again->findSlot("body")->g, 255);
}

TEST_F(SpineSkeletonTest, PoolIsFirstInFirstOutAndPurgedByKeyOrWhole) {
    // The pool does not need a layer or a pose: these skeletons have neither and are queued as
    // they are.
    auto a = assets->spineSkeleton(PATH, nullptr);
    auto b = assets->spineSkeleton(PATH, nullptr);
    auto half = assets->spineSkeleton(PATH, nullptr, {.scale = 0.5});
    assets->queueSkeleton(a);
    assets->queueSkeleton(b);
    assets->queueSkeleton(half);
    EXPECT_EQ(assets->dequeueSkeleton("spine/thing/thing.json-1"), a);
    EXPECT_EQ(assets->dequeueSkeleton("spine/thing/thing.json-1"), b);
    // A key whose skeletons are used up and a key that was never queued both give null.
    EXPECT_EQ(assets->dequeueSkeleton("spine/thing/thing.json-1"), nullptr);
    EXPECT_EQ(assets->dequeueSkeleton("never/queued.json-1"), nullptr);

    // The half-scale skeleton is still queued from above, so purging one key can be seen to leave
    // the other alone.
    assets->queueSkeleton(a);
    assets->purgeSkeletonPool("spine/thing/thing.json-1");
    EXPECT_EQ(assets->pooledCount("spine/thing/thing.json-1"), 0u);
    EXPECT_EQ(assets->pooledCount("spine/thing/thing.json-0.5"), 1u);
    // Queued again so that the purge without a key has two keys to empty.
    assets->queueSkeleton(a);
    assets->purgeSkeletonPool();
    EXPECT_EQ(assets->pooledCount("spine/thing/thing.json-1"), 0u);
    EXPECT_EQ(assets->pooledCount("spine/thing/thing.json-0.5"), 0u);
}

TEST_F(SpineSkeletonTest, SkeletonNotMadeByTheServiceIsNotPooled) {
    spine::SkeletonJson json;
    // Built straight from the JSON reader, so it never passed through spineSkeleton, which is
    // where a skeleton gets its pool key.
    auto foreign = std::make_shared<spine::Skeleton>(json.readSkeletonData(skeletonJson({{"body", "body"}})));
    assets->queueSkeleton(foreign);
    // Null is accepted and ignored, so the result of a failed load can be queued without a check.
    assets->queueSkeleton(nullptr);
    EXPECT_EQ(assets->pooledCount(""), 0u);
    // A normal call still builds its own skeleton and does not pick up the one that was turned
    // away.
    EXPECT_NE(assets->spineSkeleton(PATH, layer), foreign);
}

}  // namespace
