#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "game/Parallax.h"
#include "game/World.h"
#include "game/objects/GameObject.h"
#include "services/AudioService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "tests/game/GameFixture.h"

// A run world with the gameplay layer on the real bundle, loaded to the menu; objects are put
// on the layer where the test wants them and touched through the layer's own hit test.
struct ObjectsFixture : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
        world = std::make_shared<World>(&gc(), false, true);
        for (const LayerDescription& description : config.game.parallaxes)
            if (description.show_swipe) gameplay = &description;
        ASSERT_NE(gameplay, nullptr);
        parallax = std::make_shared<Parallax>(*gameplay, 0, 0);
        parallax->world = world.get();
        audioService().takePlayedSounds();
    }
    void TearDown() override {
        parallax->stop();
        parallax.reset();
        world.reset();
        GameFixture::TearDown();
    }

    std::shared_ptr<GameObject> add(const std::string& kind, double x = 700, double y = 300) {
        auto object = parallax->addObject(kind, x, y);
        EXPECT_NE(object, nullptr) << kind;
        return object;
    }
    template <typename T>
    std::shared_ptr<T> add(const std::string& kind, double x = 700, double y = 300) {
        auto object = std::dynamic_pointer_cast<T>(add(kind, x, y));
        EXPECT_NE(object, nullptr) << kind;
        return object;
    }

    // Window points over the object's drawn props (whether or not they are linked yet), the
    // centres of their bounds, in the order the skeleton made them.
    std::vector<engine::Vec2> pointsOver(const GameObject& object) const {
        std::vector<engine::Vec2> points;
        auto add = [&](const engine::Prop& prop) {
            engine::Rect r = prop.worldBounds();
            if (r.xMax - r.xMin < 2 || r.yMax - r.yMin < 2 || !prop.layer() || !prop.visible()) return;
            points.push_back(parallax->layer->worldToWnd({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2}));
        };
        if (object.skeleton)
            for (const auto& drawable : object.skeleton->props) add(*drawable->prop);
        else if (object.imageProp())
            add(*object.imageProp());
        return points;
    }
    // How often the layer lists the object under a window point.
    long hits(const GameObject& object, engine::Vec2 point) const {
        auto found = parallax->objectsAtPoint(point);
        return std::count(found.begin(), found.end(), &object);
    }
    // A window point where the layer finds the object at least `times` times.
    std::optional<engine::Vec2> pointHitting(const GameObject& object, long times = 1) const {
        for (engine::Vec2 p : pointsOver(object))
            if (hits(object, p) >= times) return p;
        return std::nullopt;
    }

    TouchPtr down(engine::Vec2 at, int id = 1) {
        auto touch = std::make_shared<Touch>(id, at, Touch::TOUCH_DOWN);
        parallax->handleTouch(touch);
        return touch;
    }
    void move(const TouchPtr& touch, engine::Vec2 to) {
        touch->update(Touch::TOUCH_MOVE, to, 1);
        parallax->handleTouch(touch);
    }
    void up(const TouchPtr& touch) {
        touch->update(Touch::TOUCH_UP, touch->getScreenPosition(), 1);
        parallax->handleTouch(touch);
    }
    // A new finger on the object.
    TouchPtr tap(const GameObject& object, int id = 1) {
        auto at = pointHitting(object);
        EXPECT_TRUE(at.has_value()) << object.type << " is not under any of its props";
        auto touch = down(at.value_or(engine::Vec2{0, 0}), id);
        up(touch);
        return touch;
    }

    static std::string animation(const GameObject& object) {
        return object.animationState && object.animationState->current ? object.animationState->current->name : "";
    }
    static std::vector<std::string> played() { return audioService().takePlayedSounds(); }
    // Runs frames until the current one-shot animation has played out (and a little more).
    void playOut(const GameObject& object) {
        ASSERT_NE(object.animationState, nullptr);
        ASSERT_NE(object.animationState->current, nullptr);
        frames(static_cast<long long>(object.animationState->current->duration * 60) + 3);
    }

    std::shared_ptr<World> world;
    const LayerDescription* gameplay = nullptr;
    std::shared_ptr<Parallax> parallax;
};
