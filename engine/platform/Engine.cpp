#include "engine/platform/Engine.h"

#include <stdexcept>

#include "engine/platform/Audio.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTarget.h"

namespace engine {

namespace {
Engine* gEngine = nullptr;

// Phase 1 needs a listener even before the game attached one.
class IgnoredInput : public InputListener {};
}  // namespace

Engine::Engine(const PlatformOptions& options) : _options(options) {
    if (gEngine) throw std::logic_error("An engine exists already");
    gEngine = this;
    clock.setSimulated(options.headless);
    _platform = Platform::create(options);
    // The window opens when the owner calls platform().openWindow(): start-up does it late,
    // after the configuration and the services. Without one the game draws into nothing.
    AudioDevice::open(options.headless);
}

Engine::~Engine() {
    // Coroutine frames and tween callbacks may still reach the engine while they are destroyed.
    scheduler.clear();
    tweens.clear();
    _renderList.clear();
    _platform.reset();
    AudioDevice::close();
    gEngine = nullptr;
}

Engine& Engine::get() {
    if (!gEngine) throw std::logic_error("No engine exists");
    return *gEngine;
}

bool Engine::exists() { return gEngine != nullptr; }

bool Engine::runFrame() {
    clock.beginFrame();

    // 1. Platform events become input calls and app events, in arrival order.
    IgnoredInput ignored;
    _inPhaseOne = true;
    if (_phaseOneInput) _phaseOneInput();
    if (!_platform->pumpEvents(_listener ? *_listener : ignored)) _quit = true;
    _inPhaseOne = false;

    // 2. Per-frame threads in start order, then timers and delayed calls.
    scheduler.runPass(clock.nominalStep());

    // 3. Tweens advance by the nominal step.
    tweens.advance(clock.nominalStep());

    // 4. The render list is drawn and presented. Without a renderer, or in a minimised
    //    window, nothing would show, so nothing is drawn.
    if (_drawFrames && _platform->rendering() && _platform->shown()) {
        _draw();
        _platform->present();
    }
    if (_drawFrames) _platform->waitForNextFrame();
    return !_quit;
}

bool Engine::idleFrame() {
    IgnoredInput ignored;
    if (!_platform->pumpEvents(_listener ? *_listener : ignored)) _quit = true;
    if (_platform->rendering() && _platform->shown()) {
        _draw();
        _platform->present();
    }
    _platform->waitForNextFrame();
    return !_quit;
}

void Engine::_draw() {
    RenderTarget& target = _platform->beginDraw();
    for (const auto& layer : _renderList) {
        if (layer) layer->draw(target);
    }
}

bool Engine::screenshot(const std::string& path) {
    if (!_platform->rendering()) return false;
    _draw();
    return _platform->screenshot(path);
}

}  // namespace engine
