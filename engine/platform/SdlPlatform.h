#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <memory>

#include "engine/platform/FrameMeter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlTarget.h"
#include "engine/scene/RenderTarget.h"

namespace engine {

// The window backend, and the offscreen one for headless screenshots (SDL's "offscreen" video
// driver: a hidden window drawn by Mesa through EGL).
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const PlatformOptions& options);
    ~SdlPlatform() override;

    // Opens the window and its renderer once; false (with the reason on stderr) when it can't.
    bool openWindow() override;
    bool pumpEvents(InputListener& listener) override;
    RenderTarget& beginDraw() override;
    void present() override;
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
    bool openURL(const std::string& url) override;
    void requestQuit() override { _quit = true; }

    // The SDL target in use (nullptr before the window is open); tests read its blend fallback.
    const SdlTarget* target() const { return _target.get(); }

private:
    int _fingerIndex(SDL_FingerID id, bool release);
    bool _writePixels(const std::string& path);

    PlatformOptions _options;
    bool _offscreen;
    bool _videoInit = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlTarget> _target;
    std::unique_ptr<FrameMeter> _meter;  // with reportFps, in a window
    long long _quadsBefore = 0, _batchesBefore = 0;
    NullTarget _nullTarget;
    bool _quit = false;
    bool _lostFocus = false;
    std::map<SDL_FingerID, int> _fingers;  // SDL's finger ids to small touch indexes from 1
    Uint64 _nextPresent = 0;               // performance counter value of the next frame's turn
};

}  // namespace engine
