#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "game/InputEvent.h"

namespace engine {
class Engine;
class Viewport;
}  // namespace engine
class GameController;
class PhotoMode;
class TouchController;

struct GameOptions {
    bool headless = false;
    bool renderOffscreen = false;
    bool reportFps = false;                // the window writes its frame rate to stderr every few seconds
    std::optional<uint64_t> seed;          // absent: seeded from the clock
    std::optional<std::string> bundle;     // overrides the client configuration's bundle path
    std::optional<std::string> documents;  // overrides the documents path
    // Runs as on a device with that view size, in pixels: its screen size, resolution class
    // and layout, shown scaled in the window.
    std::optional<engine::Vec2> device;
    std::optional<engine::Vec2> window;  // the window's size at start; absent: chosen to fit
    bool fullscreen = false;
    bool mute = false;     // nothing heard this session; the saved switches stay as they are
    bool noMusic = false;  // no music heard this session
    // The device clock steps exactly 1/60 s a frame in the window too (playing a replay, which
    // then feeds its recorded steps in).
    bool fixedStep = false;
    // The window's device clock moves once a frame, by the real time since the frame before, so
    // a recording can keep every step.
    bool steppedClock = false;
    // Runs once the record's folder is known, before anything reads the record.
    std::function<void()> beforeStart;
};

// The whole program: start-up in its fixed order, the frame loop, and teardown in reverse,
// so a test can build a fresh game in the same process.
class Game {
public:
    explicit Game(const GameOptions& options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame; false once the program should quit.
    bool frame();
    // Runs before every frame's events are handled, as a player's hand would (the autoplay).
    void setBeforeFrame(std::function<void()> hook) { _beforeFrame = std::move(hook); }
    // Runs after every frame, once its state is whole (a replay kept at a run's end).
    void setAfterFrame(std::function<void()> hook) { _afterFrame = std::move(hook); }
    // Frames until quit, or `frames` frames.
    void run(std::optional<long long> frames = std::nullopt);

    // Every input of every source meets the game here. The gate sees each one first and may
    // refuse it (a replay playing refuses the window's and a script's input).
    using InputGate = std::function<bool(const InputEvent&)>;
    void setInputGate(InputGate gate) { _gate = std::move(gate); }
    // Input through the gate; true when the game handled it (the back button).
    bool input(const InputEvent& event);
    // Input past the gate (a replay's own).
    bool deliver(const InputEvent& event);
    // Runs before every frame, after the hook above, and at the start of the frame's phase 1:
    // a replay hands over the events of that moment (`inPhaseOne` tells which).
    void setReplayInput(std::function<void(bool inPhaseOne)> input);
    // True while a replay plays: other input is refused.
    bool replaying() const { return _replaying; }
    void setReplaying(bool on) { _replaying = on; }

    engine::Engine& engine() { return *_engine; }
    PhotoMode& photoMode() { return *_photoMode; }
    GameController& controller() { return *_controller; }
    TouchController& touches() { return *_touchController; }

private:
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<TouchController> _touchController;
    std::unique_ptr<engine::Viewport> _viewport;
    std::unique_ptr<GameController> _controller;
    std::unique_ptr<PhotoMode> _photoMode;
    std::function<void()> _beforeFrame;
    std::function<void()> _afterFrame;
    std::function<void(bool)> _replayInput;
    InputGate _gate;
    bool _replaying = false;
};
