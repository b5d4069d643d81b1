#pragma once
#include <memory>
#include <string>

#include "engine/core/Vec2.h"

namespace engine {

class RenderTarget;

// Receives platform input between frames, in arrival order. Positions are window pixels,
// origin top-left, y down.
class InputListener {
public:
    enum class FingerKind { DOWN, MOVE, UP, OTHER };
    virtual ~InputListener() = default;
    virtual void onMouseButton(bool down, Vec2 pos) {}
    virtual void onMouseMove(Vec2 pos) {}
    virtual void onFinger(FingerKind kind, int index, Vec2 pos, int tapCount) {}
    // True when the game handled the press; false leaves it to the system (the window closes).
    virtual bool onBackButton() { return false; }
    // The app became active again (or the desktop window regained focus).
    virtual void onSessionStart() {}
    // The app went to the background (or the desktop window lost focus or was minimised).
    virtual void onSessionEnd() {}
};

struct PlatformOptions {
    bool headless = false;         // no window, no audio device, simulated clock
    bool renderOffscreen = false;  // with headless: draw every frame offscreen so screenshots work
    bool reportFps = false;        // a window writes its frame rate to stderr every few seconds
    int width = 1024;              // the game's screen, in pixels; the window shows it scaled to fit
    int height = 768;
    // The window's size at start; 0: the screen's size, shrunk to fit the display (headless
    // renders take the screen's size).
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;  // the desktop's whole display, the screen letterboxed in it
    std::string title = "Ski";
};

// What the process holds in memory, in bytes; 0 where the system does not say.
struct MemoryUse {
    double resident = 0;  // pages of the process in RAM
    double heap = 0;      // bytes the allocator has handed out and not had back
};

// Window, renderer and input. The SDL backend serves the window and offscreen rendering;
// the headless backend has neither and draws into a NullTarget.
class Platform {
public:
    static std::unique_ptr<Platform> create(const PlatformOptions& options);
    virtual ~Platform() = default;

    // Opens the window and renderer; once open, later calls just return true.
    virtual bool openWindow() = 0;
    // Phase 1 of the frame: delivers pending events. False once the program should quit.
    virtual bool pumpEvents(InputListener& listener) = 0;
    // Phase 4: the target to draw into this frame, then present: the frame is sent to be drawn
    // (a window shows it at its turn, in waitForNextFrame).
    virtual RenderTarget& beginDraw() = 0;
    virtual void present() = 0;
    // False while nobody can see the frames (a minimised window): they are not drawn.
    virtual bool shown() const { return true; }
    // Ends every frame: in a window waits for the frame's turn and shows the frame presented;
    // returns at once headless.
    virtual void waitForNextFrame() {}
    // Writes the frame drawn last as PNG; false without a renderer.
    virtual bool screenshot(const std::string& path) = 0;
    virtual bool rendering() const = 0;

    virtual bool hasPointer() const = 0;            // a mouse stands in for touches
    virtual bool isKeyDown(int keyCode) const = 0;  // SDL keycode; 9 is Tab
    virtual Vec2 viewSize() const = 0;
    virtual std::string osBrand() const = 0;       // "Windows", "OSX", "Linux", "iOS", "Android"
    virtual std::string documentsDir() const = 0;  // empty when the platform names none
    virtual std::string basePath() const = 0;      // folder of the executable, with a trailing "/"
    // The per-user folder for saved data (created if needed), with a trailing "/"; empty when
    // the platform gives none.
    virtual std::string prefPath() const = 0;
    // Opens an address in the system browser; false when there is no such service.
    virtual bool openURL(const std::string& url) = 0;
    // Requests the loop to end after this frame.
    virtual void requestQuit() = 0;
    // The process's memory now (the debug build's performance readout shows it).
    virtual MemoryUse memoryUse() const;
};

}  // namespace engine
