/*
 * Turns presses of P and F12 into a paused view of the run and into PNG files. enter gives the
 * engine a list of layers without the overlays, and leave puts the controller's full table back;
 * _active keeps either from acting twice. save works in or out of photo mode and calls leave last,
 * once the screenshot is taken.
 */
#include "game/PhotoMode.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "config/Config.h"
#include "engine/platform/Engine.h"
#include "game/DialogController.h"
#include "game/Ftue.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Hud.h"

namespace {
constexpr int KEY_P = 'p';
constexpr int KEY_F12 = 0x40000045;  // SDLK_F12

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs ("$HOME/Pictures"), with $HOME expanded.
std::string fromUserDirs() {
    const char* home = std::getenv("HOME");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string base = configHome && *configHome ? configHome : (home ? std::string(home) + "/.config" : "");
    std::ifstream in(base + "/user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        // The key, with its opening quote, is 18 characters. A line of 33 ending in $HOME/Pictures
        // and a quote gives 33 - 18 - 1 = 14 characters of value.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value = (home ? home : "") + value.substr(5);
        return value;
    }
    return "";
}
}  // namespace

std::string PhotoMode::picturesFolder(const std::string& fallback) {
    const char* env = std::getenv("XDG_PICTURES_DIR");
    std::string dir = env && *env ? env : fromUserDirs();
    std::error_code error;
    // A folder that is named but does not exist gives way to the fallback; none is created. The
    // error argument keeps a failed lookup from throwing.
    if (dir.empty() || !std::filesystem::is_directory(dir, error)) return withSlash(fallback);
    return withSlash(dir);
}

void PhotoMode::pollKeys() {
    auto& platform = _game.engine().platform();
    bool p = platform.isKeyDown(KEY_P), f12 = platform.isKeyDown(KEY_F12);
    // Acts on the frame the key goes down, so holding it does not toggle again. The cast to void
    // gives both branches one type.
    if (p && !_pWasDown) _active ? leave() : void(enter());
    if (f12 && !_f12WasDown) save();
    _pWasDown = p;
    _f12WasDown = f12;
}

bool PhotoMode::enter() {
    GameController& gc = _game.controller();
    if (_active || gc.mode() != "game1" || !gc.world()) return false;
    if (!gc.currentDialogClass()) {
        InputEvent pause;
        pause.kind = InputEvent::Kind::SESSION_START;
        _game.input(pause);
    }
    // The frame without what lies over the run: the HUD, the hints and the screens.
    std::vector<std::shared_ptr<engine::Layer>> scene;
    for (const auto& layer : gc.renderTable()) {
        bool over = layer == gc.dialogController()->layer || (gc.hud() && layer == gc.hud()->layer) ||
                    (gc.ftue() && layer == gc.ftue()->layer());
        if (!over) scene.push_back(layer);
    }
    _game.engine().setRenderList(scene);
    _active = true;
    return true;
}

void PhotoMode::leave() {
    // save comes here outside photo mode too, and must not touch the render list then.
    if (!_active) return;
    _active = false;
    // Asks for the table afresh, since its layers may have changed since enter.
    _game.engine().setRenderList(_game.controller().renderTable());
}

std::string PhotoMode::save() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", std::localtime(&now));
    std::string folder = picturesFolder(config.client.documents_path.value_or("./"));
    std::string path = folder + "Ski " + stamp + ".png";
    std::error_code error;
    // A second picture within the same second gets " 2" before the extension, the next " 3", so no
    // earlier picture is overwritten.
    for (int n = 2; std::filesystem::exists(path, error); ++n)
        path = folder + "Ski " + stamp + " " + std::to_string(n) + ".png";
    const std::string temporary = path + ".tmp";
    bool written = _game.engine().screenshot(temporary);
    if (written) std::filesystem::rename(temporary, path, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        std::fprintf(stderr, "Could not save the picture %s\n", path.c_str());
        path.clear();
    } else {
        std::fprintf(stderr, "Saved the picture %s\n", path.c_str());
    }
    leave();
    return path;
}
