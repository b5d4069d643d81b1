#include "game/Loading.h"

#include <string>

#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "services/AssetService.h"
#include "services/AudioService.h"

struct LoadingSequence {
    static engine::Task run(Loading* self) {
        auto& clock = engine::Engine::get().clock;
        auto light = self->_lightProp;
        auto mark = [&](int step) { self->_stepFrames[step] = clock.frame(); };
        auto colour = [&](double r, double g, double b, double a) {
            light->setColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
        };

        // Start with the first pass, so that every colour below is shown for its frames.
        co_await engine::nextFrame();
        mark(1);  // a slow, bluish glow
        for (int i = 1; i <= 90; ++i) {
            colour(i / 550.0, i / 550.0, i / 350.0, i / 550.0);
            co_await engine::nextFrame();
        }
        mark(2);  // three flashes; (1, 1, 1, 0) adds the light picture onto the dark one
        for (int i = 1; i <= 3; ++i) {
            colour(i / 3.0, i / 3.0, i / 3.0, i / 3.0);
            co_await engine::waitFrames(2);
            colour(1, 1, 1, 0);
            co_await engine::waitFrames(2);
        }
        mark(3);
        colour(1, 1, 1, 1);
        mark(4);  // a flicker that weakens as i grows
        for (int i = 1; i <= 10; ++i) {
            for (int twice = 0; twice < 2; ++twice) {
                colour(1 - 0.5 / (i + 5), 1 - 0.5 / (i + 5), 1 - 0.5 / (i + 10), 1 - 0.5 / (i + 10));
                co_await engine::nextFrame();
                colour(1, 1, 1, 1);
                co_await engine::nextFrame();
                if (i <= 2) audioService().playSound("loading_animation");
            }
        }
        mark(5);
        co_await engine::nextFrame();
        mark(6);  // no frame is drawn while this runs; entering loading again loads nothing twice
        if (!gameController->initialized()) {
            gameController->loadAssets();
            gameController->finishInitializing();
        }
        mark(7);
        co_await engine::nextFrame();
        mark(8);  // the light picture fades out, leaving the dark one
        for (int i = 1; i <= 10; ++i) {
            double f = (10 - i) / 10.0;
            colour(f, f, f, f);
            co_await engine::nextFrame();
        }
        mark(9);
        // A mode switched to meanwhile stays.
        if (gameController->mode() == "loading") gameController->switchMode("menu");
    }
};

Loading::Loading() {
    _layer = std::make_shared<engine::Layer>();
    _layer->setViewport(MAIN_VIEWPORT);
    _buildPictures();
}

void Loading::_buildPictures() {
    _darkProp = _picture(config.game.loading.image0);
    _lightProp = _picture(config.game.loading.image1);
    _lightProp->setColor(0, 0, 0, 0);
}

Loading::~Loading() {
    if (_thread) _thread->stop();
}

std::shared_ptr<engine::Prop> Loading::_picture(const std::string& path) {
    const auto& settings = config.game.loading;
    auto deck = assetService().deckForImage(path);
    auto [x0, y0, x1, y1] = config.size.unpackHalves(settings.size);
    deck->setRect(x0, y0, x1, y1);
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(deck);
    engine::Vec2 offset = config.size.unpack(settings.offset);
    prop->setLoc(settings.offsetAbs.x + offset.x, settings.offsetAbs.y + offset.y);
    _layer->insertProp(prop);
    return prop;
}

// Leaving loading dropped the pictures, and a forced restart finds the old sequence running:
// build them anew and run one sequence.
void Loading::start() {
    if (_thread) _thread->stop();
    // The pages are read while the animation plays; the loading step then finds them ready.
    assetService().preloadStrongAtlases(config.atlases);
    if (!_lightProp) _buildPictures();
    _thread = engine::Engine::get().scheduler.start(LoadingSequence::run(this));
}

void Loading::destroy() {
    if (_darkProp) _layer->removeProp(_darkProp);
    if (_lightProp) _layer->removeProp(_lightProp);
    _darkProp.reset();
    _lightProp.reset();
}
