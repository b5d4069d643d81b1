#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <memory>

#include "engine/platform/FrameMeter.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlTarget.h"
#include "engine/scene/RenderTarget.h"

namespace engine {

// The window backend, and the offscreen one for headless screenshots (SDL's "offscreen" video
// driver: a hidden window drawn by Mesa through EGL). The window may take any size: the
// game's screen is scaled into it with bars, and input is mapped back onto the screen.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const PlatformOptions& options);
    ~SdlPlatform() override;

    // Opens the window and its renderer once; false (with the reason on stderr) when it can't.
    bool openWindow() override;
    bool pumpEvents(InputListener& listener) override;
    RenderTarget& beginDraw() override;
    void present() override;
    bool shown() const override { return !_minimized; }
    void waitForNextFrame() override;
    // Writes what the back buffer holds; in a window that is only the frame drawn since the
    // last present (Engine::screenshot draws it).
    bool screenshot(const std::string& path) override;
    bool rendering() const override { return _renderer != nullptr; }

    bool hasPointer() const override { return true; }
    bool isKeyDown(int keyCode) const override;
    Vec2 viewSize() const override;
    std::string osBrand() const override;
    std::string documentsDir() const override { return ""; }
    std::string basePath() const override;
    std::string prefPath() const override;
    bool openURL(const std::string& url) override;
    void requestQuit() override { _quit = true; }

    // The SDL target in use (nullptr before the window is open); tests read its blend fallback.
    const SdlTarget* target() const { return _target.get(); }
    // Where the screen lies in the window, in window points (the unit of input events).
    const Letterbox& placement() const { return _inputPlacement; }
    void toggleFullscreen();

private:
    Vec2 _initialWindowSize() const;
    void _updatePlacement();
    void _mouseButton(InputListener& listener, const SDL_MouseButtonEvent& e);
    void _mouseMotion(InputListener& listener, const SDL_MouseMotionEvent& e);
    void _finger(InputListener& listener, const SDL_TouchFingerEvent& e);
    void _key(InputListener& listener, const SDL_KeyboardEvent& e);
    void _windowEvent(InputListener& listener, const SDL_WindowEvent& e);
    void _setForeground(InputListener& listener, bool foreground);
    bool _writePixels(const std::string& path);
    // Shows the frame presented last, if it has not been shown.
    void _show();

    PlatformOptions _options;
    bool _offscreen;
    bool _videoInit = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlTarget> _target;
    std::unique_ptr<FrameMeter> _meter;  // with reportFps, in a window
    FrameMeter::Drawn _drawnBefore;      // the target's totals at the last present
    NullTarget _nullTarget;
    Letterbox _outputPlacement;  // in renderer output pixels (more than points on dense screens)
    Letterbox _inputPlacement;   // in window points
    Vec2 _outputSize;            // the renderer's output the placements were made for
    bool _quit = false;
    bool _lostFocus = false;  // the window had focus and lost it; its return is a new session
    bool _foreground = true;  // focused and not minimised: sound plays, frames at full rate
    bool _minimized = false;
    bool _mouseDown = false;               // the left button went down on the screen, not in a bar
    std::map<SDL_FingerID, int> _fingers;  // fingers down on the screen to touch indexes from 1
    Uint64 _nextFrame = 0;                 // performance counter value of the next frame's turn
    bool _frameWaiting = false;            // presented, to be shown at its turn
    void* _glFlush = nullptr;              // glFlush, with an OpenGL renderer
};

}  // namespace engine
