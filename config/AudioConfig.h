#pragma once
#include <map>
#include <string>

// A sound or music file with its volume (1 when the data gives none).
struct SoundEntry {
    std::string filename;
    double volume = 1;
};

struct AudioConfig {
    bool sounds_on = true;  // replaced by the player's saved choice at start-up
    bool music_on = true;
    std::map<std::string, SoundEntry> sounds;
    std::map<std::string, SoundEntry> music;
};

AudioConfig buildAudioConfig();
