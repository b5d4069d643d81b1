#include "game/Replay.h"

#include "engine/io/Files.h"
#include "engine/platform/Engine.h"
#include "game/Game.h"

ReplayRecorder::ReplayRecorder(Game& game, ReplayFile file) : _game(game), _file(std::move(file)) {
    _game.setInputGate([this](const InputEvent& input) {
        auto& engine = _game.engine();
        _file.events.push_back({engine.clock.frame(), engine.inPhaseOne(), input});
        return true;
    });
}

ReplayRecorder::~ReplayRecorder() { _game.setInputGate(nullptr); }

bool ReplayRecorder::finish(const std::string& path, const std::string& stateDigest) {
    _file.endFrame = _game.engine().clock.frame();
    _file.stateDigest = stateDigest;
    return engine::files::write(path, _file.write());
}

ReplayPlayer::ReplayPlayer(Game& game, ReplayFile file) : _game(game), _file(std::move(file)) {
    _game.setReplaying(true);
    _game.setInputGate([](const InputEvent&) { return false; });
    _game.setReplayInput([this](bool inPhaseOne) { _deliver(inPhaseOne); });
}

ReplayPlayer::~ReplayPlayer() {
    _game.setReplayInput(nullptr);
    _game.setInputGate(nullptr);
    _game.setReplaying(false);
}

bool ReplayPlayer::ended() const { return _game.engine().clock.frame() >= _file.endFrame; }

void ReplayPlayer::_deliver(bool inPhaseOne) {
    long long frame = _game.engine().clock.frame();
    while (_next < _file.events.size() && _file.events[_next].frame == frame &&
           _file.events[_next].inPhaseOne == inPhaseOne)
        _game.deliver(_file.events[_next++].input);
}
