#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"

class AssetService;

// Sound effects by key and the one looping music track, honouring the player's two switches
// (config.audio.sounds_on, config.audio.music_on). Every effect is loaded once at start; a
// missing sound device leaves everything silent and the game goes on.
class AudioService {
public:
    // The global instance; start-up creates it after the asset service, whose bundle paths it
    // uses, and calls initObject. A new create replaces the previous instance.
    static AudioService& create(const AssetService& assets);
    static void destroy();
    static bool exists();

    explicit AudioService(const AssetService& assets) : _assets(assets) {}
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Opens the sound device (silent when the engine runs headless, or without an engine) and
    // loads every effect of config.audio.sounds.
    void initObject();
    void destroyObject() {}

    void playSound(const std::string& key);
    // Makes the track current and plays it; the current track goes on (or resumes) untouched.
    void switchMusic(const std::string& key);
    void playMusic();
    void pauseMusic();

    // The menu's buttons: each flips its switch and returns the new value, which the caller
    // saves. Music turned on starts the menu track; turned off, the current track pauses.
    bool flipSounds();
    bool flipMusic();

    // While recording (the automation asks for it), the keys played since the last take, in
    // order, whether or not a device is heard; cleared. Normal play records nothing.
    void recordPlayedSounds(bool on);
    std::vector<std::string> takePlayedSounds();
    std::optional<std::string> currentMusicKey() const { return _currentMusicKey; }
    const engine::Sound* sound(const std::string& key) const;
    const engine::Music* currentMusic() const { return _currentMusic; }

private:
    const AssetService& _assets;
    std::map<std::string, std::unique_ptr<engine::Sound>> _sounds;
    // Music stays loaded once a track has been played.
    std::map<std::string, std::unique_ptr<engine::Music>> _music;
    std::optional<std::string> _currentMusicKey;
    engine::Music* _currentMusic = nullptr;
    bool _recording = false;
    std::vector<std::string> _played;
};

// The global audio service; it must have been created.
AudioService& audioService();
