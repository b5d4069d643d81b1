#pragma once
#include "engine/platform/Platform.h"
#include "engine/scene/RenderTarget.h"

namespace engine {

// No window, no events, no pixels: frames draw into a NullTarget (and are usually skipped).
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const PlatformOptions& options) : _options(options) {}

    bool openWindow() override { return true; }
    bool pumpEvents(InputListener&) override { return !_quit; }
    RenderTarget& beginDraw() override { return _target; }
    void present() override {}
    bool screenshot(const std::string&) override { return false; }
    bool rendering() const override { return false; }

    // Headless runs are runs of the desktop build: the mouse path stays the input path.
    bool hasPointer() const override { return true; }
    bool isKeyDown(int) const override { return false; }
    Vec2 viewSize() const override {
        return {static_cast<double>(_options.width), static_cast<double>(_options.height)};
    }
    std::string osBrand() const override;
    std::string documentsDir() const override { return ""; }
    std::string basePath() const override;
    std::string prefPath() const override { return userDataFolder(); }
    bool openURL(const std::string&) override { return false; }
    void requestQuit() override { _quit = true; }

    // Shared with the SDL backend, which needs no video subsystem for them.
    static std::string brandOfThisSystem();
    static std::string executableFolder();
    static std::string userDataFolder();

private:
    PlatformOptions _options;
    NullTarget _target;
    bool _quit = false;
};

}  // namespace engine
