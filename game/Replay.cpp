/*
 * Records a session and plays it back through hooks in the game and its clock. The recorder notes
 * inputs at the input gate and odd steps at the step source; the player shuts the gate, delivers
 * the stored events itself and supplies the stored steps. The hooks hold a pointer to their
 * object, so each destructor takes them out again.
 */
#include "game/Replay.h"

#include "engine/io/Files.h"
#include "engine/platform/Engine.h"
#include "game/Game.h"

ReplayRecorder::ReplayRecorder(Game& game, ReplayFile file) : _game(game), _file(std::move(file)) {
    // The frame and phase stored with each input are what _deliver matches later. Returning true
    // lets the input through to the game.
    _game.setInputGate([this](const InputEvent& input) {
        auto& engine = _game.engine();
        _file.events.push_back({engine.clock.frame(), engine.inPhaseOne(), input});
        return true;
    });
    // Keeps every step that is not the nominal one, from the source the clock already had.
    auto& clock = _game.engine().clock;
    // Taken before it is replaced, because the new source calls it and the destructor hands it
    // back.
    _source = clock.stepSource();
    clock.setStepSource([this](long long frame) {
        double seconds = _source ? _source(frame) : engine::Clock::NOMINAL_STEP;
        if (seconds != engine::Clock::NOMINAL_STEP) _file.steps.push_back({frame, seconds});
        return seconds;
    });
}

ReplayRecorder::~ReplayRecorder() {
    _game.setInputGate(nullptr);
    _game.engine().clock.setStepSource(std::move(_source));
}

bool ReplayRecorder::finish(const std::string& path, const std::string& stateDigest) {
    return engine::files::write(path, snapshot(stateDigest).write());
}

ReplayFile ReplayRecorder::snapshot(const std::string& stateDigest) const {
    // Works on a copy, so recording can go on after a snapshot.
    ReplayFile file = _file;
    file.endFrame = _game.engine().clock.frame();
    file.stateDigest = stateDigest;
    return file;
}

ReplayPlayer::ReplayPlayer(Game& game, ReplayFile file) : _game(game), _file(std::move(file)) {
    _game.setReplaying(true);
    _game.setInputGate([](const InputEvent&) { return false; });
    _game.setReplayInput([this](bool inPhaseOne) { _deliver(inPhaseOne); });
    // _nextStep only moves forward, so frames must be asked for in rising order. With steps stored
    // at 5 and 9, frame 7 skips the first, does not match the second and gets the nominal step.
    _game.engine().clock.setStepSource([this](long long frame) {
        while (_nextStep < _file.steps.size() && _file.steps[_nextStep].frame < frame) ++_nextStep;
        bool recorded = _nextStep < _file.steps.size() && _file.steps[_nextStep].frame == frame;
        return recorded ? _file.steps[_nextStep].seconds : engine::Clock::NOMINAL_STEP;
    });
}

ReplayPlayer::~ReplayPlayer() {
    _game.engine().clock.setStepSource(nullptr);
    _game.setReplayInput(nullptr);
    _game.setInputGate(nullptr);
    _game.setReplaying(false);
}

bool ReplayPlayer::ended() const { return _game.engine().clock.frame() >= _file.endFrame; }

// Stops at the first event of another frame or phase. An event whose moment passes without a call
// would hold back those after it, so every frame needs a call for each phase in which it has
// events.
void ReplayPlayer::_deliver(bool inPhaseOne) {
    long long frame = _game.engine().clock.frame();
    while (_next < _file.events.size() && _file.events[_next].frame == frame &&
           _file.events[_next].inPhaseOne == inPhaseOne)
        _game.deliver(_file.events[_next++].input);
}
