/*
 * Plays effects and one current music track from the tables in the configuration, behind a single
 * global instance. initObject loads the effects up front, while switchMusic loads a track when it
 * is first asked for and keeps it. The two switches in the configuration are read at each call to
 * play, so flipping one takes effect at once without reloading.
 */
#include "services/AudioService.h"

#include <stdexcept>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "engine/platform/Engine.h"
#include "services/AssetService.h"

namespace {

std::unique_ptr<AudioService> instance;

// Looked up at the first call rather than during static initialisation, when the logging service
// might not be ready.
LoggerProxy& logger() {
    static LoggerProxy& log = LoggingService::get().getLogger("AudioService");
    return log;
}

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

}  // namespace

AudioService& AudioService::create(const AssetService& assets) {
    // The new instance is built before the old one is destroyed; references to the old one dangle
    // afterwards.
    instance = std::make_unique<AudioService>(assets);
    return *instance;
}

void AudioService::destroy() { instance.reset(); }

bool AudioService::exists() { return instance != nullptr; }

AudioService& audioService() {
    if (!instance) throw std::logic_error("the audio service has not been created");
    return *instance;
}

void AudioService::initObject() {
    // The order matters: the engine is asked for its options only once it is known to exist.
    bool silent = !engine::Engine::exists() || engine::Engine::get().options().headless;
    engine::AudioDevice::open(silent);
    _sounds.clear();
    for (const auto& [key, entry] : config.audio.sounds) {
        auto sound = std::make_unique<engine::Sound>();
        std::string path = _assets.pathForBundleFile(entry.filename);
        // An unreadable effect is still stored, so its key stays known and playSound does not
        // report it as missing.
        if (!sound->load(path)) _assets.reportUnreadable("Sound " + path + " cannot be read: silent");
        sound->setVolume(static_cast<float>(entry.volume));
        sound->setLooping(false);
        _sounds[key] = std::move(sound);
    }
}

void AudioService::playSound(const std::string& key) {
    if (!config.audio.sounds_on) return;
    auto found = _sounds.find(key);
    if (found == _sounds.end()) {
        logger().log("Cannot play: no sound by key " + quoted(key));
        return;
    }
    found->second->play();
    // Reached only with sounds switched on and a known key, so muted or unknown requests are not
    // recorded.
    if (_recording) _played.push_back(key);
    logger().log("Playing sound: " + quoted(key));
}

void AudioService::switchMusic(const std::string& key) {
    if (!config.audio.music_on) return;
    // A track that did not load fails this test and takes the long way below, but it is not read
    // from disk again.
    if (_currentMusic && _currentMusicKey == key && _currentMusic->loaded()) {
        if (!_currentMusic->isPlaying()) _currentMusic->play();
        return;
    }
    // Stopped before the new key is looked up, so an undefined key leaves silence.
    if (_currentMusic) _currentMusic->stop();
    auto entry = config.audio.music.find(key);
    if (entry == config.audio.music.end()) {
        logger().log("Cannot play music: undefined key " + quoted(key));
        return;
    }
    // The lookup inserts an empty pointer for a new key, which marks the track as not loaded yet.
    auto& music = _music[key];
    if (!music) {
        music = std::make_unique<engine::Music>();
        std::string path = _assets.pathForBundleFile(entry->second.filename);
        if (!music->load(path)) _assets.reportUnreadable("Music " + path + " cannot be read: silent");
        music->setLooping(true);
        music->setVolume(static_cast<float>(entry->second.volume));
    }
    // The raw pointer stays valid because entries of _music are not erased while the service
    // lives.
    _currentMusic = music.get();
    _currentMusicKey = key;
    playMusic();
}

void AudioService::playMusic() {
    if (!config.audio.music_on || !_currentMusic) return;
    _currentMusic->play();
}

// Does not look at the music switch: flipMusic calls it after turning the switch off.
void AudioService::pauseMusic() {
    if (_currentMusic) _currentMusic->pause();
}

bool AudioService::flipSounds() {
    config.audio.sounds_on = !config.audio.sounds_on;
    return config.audio.sounds_on;
}

bool AudioService::flipMusic() {
    config.audio.music_on = !config.audio.music_on;
    // The switch is flipped first because switchMusic does nothing while it is off.
    if (config.audio.music_on)
        switchMusic("menu");
    else
        pauseMusic();
    return config.audio.music_on;
}

void AudioService::recordPlayedSounds(bool on) {
    _recording = on;
    if (!on) _played.clear();
}

std::vector<std::string> AudioService::takePlayedSounds() {
    std::vector<std::string> played;
    // The swap empties the record without ending it: later sounds are still noted while recording
    // is on.
    played.swap(_played);
    return played;
}

// Null for an unknown key; otherwise owned by the service and valid until initObject reloads the
// effects.
const engine::Sound* AudioService::sound(const std::string& key) const {
    auto found = _sounds.find(key);
    return found == _sounds.end() ? nullptr : found->second.get();
}
