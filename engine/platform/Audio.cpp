/*
 * Plays sound effects and one music track through SDL_mixer, and keeps answering the same calls
 * when no device is open. The state below is shared: Sound and Music consult it when they play or
 * pause, so that a pause by the game and a pause by suspend stay apart. A sound owns its chunk but
 * only borrows a channel, which the mixer may later give to another sound, hence the checks that
 * the channel still holds this chunk. The device has to be open before load, or there is no chunk
 * to play.
 */
#include "engine/platform/Audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/io/Files.h"

namespace engine {

namespace {
bool gAvailable = false;
// The track started last, not owned; stop clears it, also from the destructor, so it does not
// outlive its track.
const Music* gCurrentMusic = nullptr;
// Also the range suspend walks. With all of them busy Mix_PlayChannel gives -1 and the new sound
// is dropped.
constexpr int CHANNELS = 32;
bool gSuspended = false;
std::set<int> gSuspendedChannels;  // paused by suspend, not by the game
bool gSuspendedMusic = false;
bool gMuteSounds = false;
bool gMuteMusic = false;

// Rounds to the nearest mixer step: 0.5 gives 64 of 128, and anything above 1 gives 128.
int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Whether anything could play a sound: a sound server's socket or a sound card. Without
// either, SDL's ALSA back end fills the console with errors before it gives up.
bool soundOutputPresent() {
#if defined(__linux__)
    // The variable can name a server on another machine, so no local socket is needed.
    if (std::getenv("PULSE_SERVER")) return true;
    std::error_code error;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(runtime) + socket, error)) return true;
    }
    auto cards = files::read("/proc/asound/cards");
    return cards && cards->find("no soundcards") == std::string::npos && !cards->empty();
#else
    return true;
#endif
}

// Leaves out a channel that is already paused: recording it would let resume start a sound the
// game had paused.
void holdChannel(int channel) {
    if (channel < 0 || Mix_Paused(channel)) return;
    Mix_Pause(channel);
    gSuspendedChannels.insert(channel);
}

void holdMusic() {
    // Mix_PlayingMusic is also true for paused music, so the second test is what spares the game's
    // own pause.
    if (!Mix_PlayingMusic() || Mix_PausedMusic()) return;
    Mix_PauseMusic();
    gSuspendedMusic = true;
}
}  // namespace

bool AudioDevice::open(bool silent) {
    if (gAvailable) return true;
    if (silent) return false;
    if (!std::getenv("SDL_AUDIODRIVER") && !soundOutputPresent()) {
        std::fprintf(stderr, "No sound card or sound server: the game plays silent (SDL's dummy sound driver)\n");
        // Has to be set before the audio subsystem starts, which reads it. The dummy device does
        // open, so sounds are still decoded and take their usual time.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // No sound card (or no dummy driver): the game runs on, silent.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    gAvailable = true;
    return true;
}

void AudioDevice::close() {
    // A later device starts in the foreground and heard.
    gSuspended = gSuspendedMusic = gMuteSounds = gMuteMusic = false;
    gSuspendedChannels.clear();
    // The flags above are reset first because suspend and mute set them without a device too.
    if (!gAvailable) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAvailable = false;
    gCurrentMusic = nullptr;
}

bool AudioDevice::available() { return gAvailable; }

void AudioDevice::suspend() {
    if (gSuspended) return;
    gSuspended = true;
    if (!gAvailable) return;
    for (int channel = 0; channel < CHANNELS; ++channel)
        if (Mix_Playing(channel)) holdChannel(channel);
    holdMusic();
}

void AudioDevice::resume() {
    if (!gSuspended) return;
    gSuspended = false;
    if (gAvailable) {
        // A channel stopped meanwhile may still be in the set; resuming an idle channel does
        // nothing.
        for (int channel : gSuspendedChannels) Mix_Resume(channel);
        if (gSuspendedMusic) Mix_ResumeMusic();
    }
    gSuspendedChannels.clear();
    gSuspendedMusic = false;
}

bool AudioDevice::suspended() { return gSuspended; }

void AudioDevice::mute(bool sounds, bool music) {
    gMuteSounds = sounds;
    gMuteMusic = music;
    if (gAvailable && music) Mix_VolumeMusic(0);
}

Sound::~Sound() {
    stop();
    if (_chunk) Mix_FreeChunk(_chunk);
}

bool Sound::load(const std::string& path) {
    if (_chunk) {
        // stop recognises its channel by the old chunk, so it runs before the pointer is cleared.
        stop();
        Mix_FreeChunk(_chunk);
        _chunk = nullptr;
    }
    // A silent device cannot decode; the file's presence is all it can check.
    if (!AudioDevice::available()) {
        _loaded = files::exists(path);
        return _loaded;
    }
    _chunk = Mix_LoadWAV(path.c_str());
    _loaded = _chunk != nullptr;
    return _loaded;
}

void Sound::play() {
    if (!_loaded) return;
    // Loaded without a chunk: load found no device, so only the pretended state changes.
    if (!_chunk) {
        _silentPlaying = true;
        _paused = false;
        return;
    }
    // Goes on only if the channel still holds this chunk; otherwise the sound starts from the
    // beginning on a new channel.
    if (_paused && _channel >= 0 && Mix_GetChunk(_channel) == _chunk) {
        _paused = false;
        if (gSuspended) {
            // Still in the background: the channel stays paused and is left for resume to start.
            gSuspendedChannels.insert(_channel);
        } else {
            Mix_Resume(_channel);
        }
        return;
    }
    _paused = false;
    // The first -1 takes any free channel. The last argument counts repeats: 0 plays once, -1
    // loops without end.
    _channel = Mix_PlayChannel(-1, _chunk, _looping ? -1 : 0);
    if (_channel < 0) return;
    // A channel keeps the volume of its previous sound, so it is set at each start.
    Mix_Volume(_channel, gMuteSounds ? 0 : mixVolume(_volume));
    if (gSuspended) holdChannel(_channel);
}

void Sound::pause() {
    if (!_chunk) {
        _paused = _silentPlaying;
        return;
    }
    if (_channel >= 0 && Mix_GetChunk(_channel) == _chunk && Mix_Playing(_channel)) {
        Mix_Pause(_channel);
        // The pause is the game's from here on, so resume must not undo it.
        gSuspendedChannels.erase(_channel);
        _paused = true;
    }
}

void Sound::stop() {
    _silentPlaying = false;
    _paused = false;
    if (_chunk && _channel >= 0 && AudioDevice::available() && Mix_GetChunk(_channel) == _chunk)
        Mix_HaltChannel(_channel);
    _channel = -1;
}

// Silent: a looping sound plays until stopped or paused; a one-shot ends at once, so code
// that waits for a sound to finish never hangs.
bool Sound::isPlaying() const {
    if (!_chunk) return _silentPlaying && _looping && !_paused;
    // Mix_Playing counts a paused channel as playing, so the game's pause is answered here; a
    // sound held by suspend still reports playing.
    if (_paused || _channel < 0 || !AudioDevice::available()) return false;
    return Mix_Playing(_channel) && Mix_GetChunk(_channel) == _chunk;
}

Music::~Music() {
    stop();
    if (_music) Mix_FreeMusic(_music);
}

bool Music::load(const std::string& path) {
    if (_music) {
        stop();
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
    if (!AudioDevice::available()) {
        _loaded = files::exists(path);
        return _loaded;
    }
    _music = Mix_LoadMUS(path.c_str());
    _loaded = _music != nullptr;
    return _loaded;
}

void Music::play() {
    if (!_loaded) return;
    if (_music && _paused && gCurrentMusic == this) {
        if (gSuspended) {
            gSuspendedMusic = true;
        } else {
            Mix_ResumeMusic();
        }
    } else if (_music) {
        Mix_VolumeMusic(gMuteMusic ? 0 : mixVolume(_volume));
        // Music counts plays, not repeats: 1 is once, -1 without end.
        Mix_PlayMusic(_music, _looping ? -1 : 1);
        if (gSuspended) holdMusic();
    }
    // The previous track now reports not playing, though its own flags are unchanged; this works
    // for silent music as well.
    gCurrentMusic = this;
    _playing = true;
    _paused = false;
}

void Music::pause() {
    if (gCurrentMusic != this || !_playing) return;
    if (_music) Mix_PauseMusic();
    gSuspendedMusic = false;
    _paused = true;
}

void Music::stop() {
    // Only the current track may halt the mixer: stopping or destroying an earlier one must not
    // silence its successor.
    if (gCurrentMusic == this) {
        if (_music && AudioDevice::available()) Mix_HaltMusic();
        gCurrentMusic = nullptr;
    }
    _playing = false;
    _paused = false;
}

// Silent music follows the same rule as silent sounds: looping tracks play until stopped.
bool Music::isPlaying() const {
    if (gCurrentMusic != this || !_playing || _paused) return false;
    if (!_music) return _looping;
    return AudioDevice::available() && Mix_PlayingMusic();
}

}  // namespace engine
