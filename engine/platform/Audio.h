#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The sound system. Opened once; without a device (or headless) it stays silent and every
// sound still answers its calls, reporting what it would do.
class AudioDevice {
public:
    // Tries to open the device unless `silent`; returns whether sound will be heard.
    static bool open(bool silent);
    static void close();
    static bool available();
    // While the app is in the background: every playing sound and the music pause, and what
    // starts meanwhile starts paused; resume lets exactly those go on.
    static void suspend();
    static void resume();
    static bool suspended();
    // Silences sounds or music for this run of the program; they go on playing unheard, so
    // the game cannot tell.
    static void mute(bool sounds, bool music);
};

// A short sound effect, decoded into memory.
class Sound {
public:
    Sound() = default;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool load(const std::string& path);  // false when the file is missing or undecodable
    bool loaded() const { return _loaded; }
    void setVolume(float v) { _volume = v; }
    float volume() const { return _volume; }
    void setLooping(bool l) { _looping = l; }
    void play();  // resumes when paused
    void pause();
    void stop();
    // Silent (no device): load only checks that the file exists; a looping sound reports
    // playing from play until pause or stop, a one-shot reports not playing at once, so code
    // that waits for a sound to end never hangs.
    bool isPlaying() const;

private:
    Mix_Chunk* _chunk = nullptr;
    bool _loaded = false;
    float _volume = 1;
    bool _looping = false;
    int _channel = -1;
    bool _paused = false;
    bool _silentPlaying = false;  // what a silent device pretends
};

// A long looping track, streamed. One plays at a time.
class Music {
public:
    Music() = default;
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    bool load(const std::string& path);
    bool loaded() const { return _loaded; }
    void setVolume(float v) { _volume = v; }
    void setLooping(bool l) { _looping = l; }
    void play();  // resumes when paused
    void pause();
    void stop();
    // Silent: as for sounds, a looping track plays until paused or stopped, another track
    // starting stops it.
    bool isPlaying() const;

private:
    Mix_Music* _music = nullptr;
    bool _loaded = false;
    float _volume = 1;
    bool _looping = true;
    bool _playing = false;
    bool _paused = false;
};

}  // namespace engine
