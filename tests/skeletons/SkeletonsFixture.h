/*
 * Brings the game to its menu before each test, then makes a fresh layer and discards the sounds
 * played so far, so that a test hears only its own.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/Config.h"
#include "engine/scene/Layer.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "tests/game/GameFixture.h"

// A loaded game and a layer of the test's own for the skeleton objects.
struct SkeletonsFixture : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
        layer = std::make_shared<engine::Layer>();
        audioService().takePlayedSounds();
    }
    static double u(double designUnits) { return config.size.unpack(designUnits); }
    // Gives an empty name when nothing is playing, so a comparison fails cleanly instead of
    // reading through null.
    static std::string playing(const spine::AnimationState& state) {
        return state.current ? state.current->name : std::string();
    }

    std::shared_ptr<engine::Layer> layer;
};
