#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Platform.h"

namespace engine {

class Layer;

// The engine's composition root: clock, random generator, scheduler, tweens, platform and
// the render list. One instance at a time; tests may destroy it and build a fresh one.
class Engine {
public:
    // Creates the platform and opens the audio device. The window opens when the owner calls
    // platform().openWindow(); one that cannot open is reported on stderr and nothing is drawn.
    explicit Engine(const PlatformOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    Clock clock;
    Random random;
    Scheduler scheduler{clock};
    Tweens tweens;

    Platform& platform() { return *_platform; }
    const PlatformOptions& options() const { return _options; }

    void setInputListener(InputListener* l) { _listener = l; }
    // Runs at the start of phase 1, before the platform's events (a replay's events of that moment).
    void setPhaseOneInput(std::function<void()> input) { _phaseOneInput = std::move(input); }
    // True while phase 1 hands the platform's events on.
    bool inPhaseOne() const { return _inPhaseOne; }
    void setRenderList(std::vector<std::shared_ptr<Layer>> layers) { _renderList = std::move(layers); }
    const std::vector<std::shared_ptr<Layer>>& renderList() const { return _renderList; }

    // One frame, in this order:
    //  1. platform events become input calls and app events, in arrival order;
    //  2. per-frame threads in start order, then timers and delayed calls;
    //  3. tweens advance by the nominal step;
    //  4. the render list is drawn (each layer's props by priority) and presented; in a
    //     window the frame then waits for its turn.
    // Returns false when the program should quit.
    bool runFrame();
    // A frame that shows what there is and advances nothing: events (phase 1) and drawing (phase 4)
    // only, as a paused replay needs. False when the program should quit.
    bool idleFrame();
    // Off: frames skip phase 4 and come at once, so runs towards a screenshot (which draws its
    // own frame) or a replay watched fast go quickly.
    void setDrawFrames(bool on) { _drawFrames = on; }
    void requestQuit() { _quit = true; }
    // Writes the current frame as PNG before returning. It is drawn again first: in a window
    // the frame presented last is gone from the back buffer. False without a renderer or when
    // the file cannot be written.
    bool screenshot(const std::string& path);

private:
    void _draw();
    PlatformOptions _options;
    std::unique_ptr<Platform> _platform;
    InputListener* _listener = nullptr;
    std::vector<std::shared_ptr<Layer>> _renderList;
    std::function<void()> _phaseOneInput;
    bool _inPhaseOne = false;
    bool _drawFrames = true;
    bool _quit = false;
};

}  // namespace engine
