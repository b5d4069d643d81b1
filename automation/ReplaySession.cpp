#include "automation/ReplaySession.h"

#include <unistd.h>

#include <iostream>

#include "common/tools.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/io/Files.h"
#include "engine/io/Sha1.h"
#include "engine/platform/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/CommandLine.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/PhotoMode.h"
#include "game/Player.h"
#include "game/RunRules.h"
#include "services/UserData.h"

namespace {
// The final state a replay must reach: the dump without its sounds, which list only those
// since the dump before.
std::string stateDigest(ScriptRunner& runner, engine::Json& state) {
    state = runner.dump(false);
    return engine::sha1Hex(state.dump());
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

ReplaySession::ReplaySession(const CommandLine& args, std::string gameVersion)
    : _record(args.record), _play(args.play), _gameVersion(std::move(gameVersion)) {
    if (args.playBest)
        _play = (args.game.documents ? withSlash(*args.game.documents) : engine::HeadlessPlatform::userDataFolder()) +
                BEST_FILE;
    _keep = !args.game.headless && !_play && !_record;
}

ReplaySession::~ReplaySession() {
    std::error_code ignored;
    if (!_playFolder.empty()) std::filesystem::remove_all(_playFolder, ignored);
}

bool ReplaySession::prepare(GameOptions& options, std::string& error) {
    if (!active()) return true;
    if (_record || _keep) {
        // A window's real steps go into the file; headless ones are nominal anyway.
        options.steppedClock = true;
        if (!options.seed) options.seed = static_cast<uint64_t>(getCurrentUnixTime());
        _header.gameVersion = _gameVersion;
        _header.settings = ReplayFile::currentSettings();
        _header.seed = *options.seed;
        // The record as the game is about to load it, so the replay starts from the same one.
        options.beforeStart = [this] {
            UserData start(Player::FILE_NAME);
            start.load();
            _header.save = start.get().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
        };
        return true;
    }
    options.fixedStep = true;
    auto text = engine::files::read(*_play);
    if (!text) {
        error = "cannot read replay " + *_play;
        return false;
    }
    _replay = ReplayFile::read(*text, _gameVersion, error);
    if (!_replay) {
        error = *_play + ": " + error;
        return false;
    }
    options.seed = _replay->seed;
    auto record = engine::parseJson(_replay->save, UserData::MAX_DEPTH);
    if (!record || !record->is_object()) {
        error = *_play + ": replay file is damaged in its record";
        return false;
    }
    _playFolder = std::filesystem::temp_directory_path() / ("ski-replay-" + std::to_string(::getpid()));
    std::error_code failed;
    std::filesystem::remove_all(_playFolder, failed);
    std::filesystem::create_directories(_playFolder, failed);
    if (failed) {
        error = "cannot make a folder for the replay's record: " + _playFolder.string();
        return false;
    }
    // Written as the game writes it (the digest needs the loaded configuration), so it loads the same.
    options.beforeStart = [record = *record] {
        UserData start(Player::FILE_NAME);
        start.set(record);
        start.save();
    };
    options.documents = _playFolder.string();
    return true;
}

bool ReplaySession::attach(Game& game, ScriptRunner& runner, std::string& error) {
    _runner = &runner;
    _game = &game;
    int width = static_cast<int>(SCREEN_WIDTH), height = static_cast<int>(SCREEN_HEIGHT);
    if (_record || _keep) {
        _header.width = width;
        _header.height = height;
        _recorder = std::make_unique<ReplayRecorder>(game, _header);
    }
    if (_keep) {
        _keptFolder = config.client.documents_path.value_or("./");
        _keeper = std::make_unique<ReplayKeeper>();
        // Written once the frame is whole, so the replay ends in a state a player reaches too.
        game.controller().rules().setRunEndListener(
            [this](bool best) { _runEnded = _runEnded.value_or(false) || best; });
        game.setAfterFrame([this] {
            if (!_runEnded) return;
            bool best = *_runEnded;
            _runEnded.reset();
            _keepRun(best);
        });
    }
    if (_replay) {
        if (_replay->width != width || _replay->height != height) {
            error = *_play + ": replay recorded on a " + std::to_string(_replay->width) + "x" +
                    std::to_string(_replay->height) + " screen, this game's is " + std::to_string(width) + "x" +
                    std::to_string(height);
            return false;
        }
        _player = std::make_unique<ReplayPlayer>(game, *_replay);
    }
    return true;
}

void ReplaySession::detach() {
    if (_game && _keep) {
        _game->setAfterFrame(nullptr);
        _game->controller().rules().setRunEndListener(nullptr);
    }
    _game = nullptr;
    _player.reset();
    _recorder.reset();
    _runner = nullptr;
}

void ReplaySession::playToEnd(Game& game) {
    auto& engine = game.engine();
    auto& platform = engine.platform();
    // In the window the keys 1, 2 and 4 set the speed and Space pauses.
    const bool window = !engine.options().headless;
    int speed = 1;
    bool paused = false, spaceWasDown = false;
    while (_player && !_player->ended()) {
        if (window) {
            for (int s : {1, 2, 4})
                if (platform.isKeyDown('0' + s)) speed = s;
            bool spaceDown = platform.isKeyDown(' ');
            if (spaceDown && !spaceWasDown) paused = !paused;
            spaceWasDown = spaceDown;
        }
        if (paused) {
            // F12 saves the paused frame too.
            game.photoMode().pollKeys();
            if (!engine.idleFrame()) return;
            continue;
        }
        // Only the last of the frames a speed runs at once is drawn and waited for.
        for (int i = 0; i < speed && !_player->ended(); ++i) {
            engine.setDrawFrames(i + 1 == speed || _player->file().endFrame - engine.clock.frame() == 1);
            bool more = game.frame();
            engine.setDrawFrames(true);
            if (!more) return;
        }
    }
}

void ReplaySession::_keepRun(bool best) {
    engine::Json state;
    std::vector<std::string> paths{_keptFolder + LAST_FILE};
    if (best) paths.push_back(_keptFolder + BEST_FILE);
    _keeper->keep(_recorder->snapshot(stateDigest(*_runner, state)), std::move(paths));
}

void ReplaySession::flushKept() {
    if (_keeper) _keeper->flush();
}

bool ReplaySession::finish(bool printState, std::string& error) {
    if (!_runner) return true;
    if (_keep) {
        // Quitting abandons a run that is still on; a run that ended after the last frame is kept too.
        if (_runEnded || (_game && _game->controller().rules().runOpen())) _keepRun(_runEnded.value_or(false));
        _keeper->flush();
        return true;
    }
    engine::Json state;
    std::string digest = stateDigest(*_runner, state);
    if (printState) std::cout << state.dump() << std::endl;
    if (_recorder && !_recorder->finish(*_record, digest)) {
        error = "cannot write replay " + *_record;
        return false;
    }
    if (_player && printState && _player->ended() && digest != _replay->stateDigest) {
        error = *_play + ": the replay ended in another state than its recording";
        return false;
    }
    return true;
}
