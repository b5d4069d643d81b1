#pragma once
#include <string>

class Game;

// Photo mode and screenshots. In a run, photo mode pauses it as the app going away does, and
// draws the frozen frame without the HUD, the hints and the pause screen; a photo saved then
// goes back to the pause screen. A screenshot can be saved at any time. Pictures go to the
// user's pictures folder (XDG_PICTURES_DIR), else the record's folder.
class PhotoMode {
public:
    explicit PhotoMode(Game& game) : _game(game) {}

    // Once a frame in the window, before its events: P enters or leaves photo mode, F12 saves.
    void pollKeys();
    // False when no run shows.
    bool enter();
    void leave();
    bool active() const { return _active; }
    // Writes the frame as PNG through a temporary file and a rename, and leaves photo mode.
    // The file's path, or empty when it could not be written.
    std::string save();

    // XDG_PICTURES_DIR from the environment or the user's folder settings, else `fallback`;
    // with a trailing "/".
    static std::string picturesFolder(const std::string& fallback);

private:
    Game& _game;
    bool _active = false;
    bool _pWasDown = false;
    bool _f12WasDown = false;
};
