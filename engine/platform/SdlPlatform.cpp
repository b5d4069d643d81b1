#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_opengl.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/platform/Audio.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Texture.h"

#if defined(__SANITIZE_ADDRESS__)
// SDL's audio back end keeps an allocation until the process ends; that report is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }
#endif

namespace engine {

namespace {
// Frames a second while the window has focus; the game advances one nominal step a frame.
constexpr int FOREGROUND_RATE = 60;
// In the background a run is paused and nobody watches: a few frames keep the screens alive.
constexpr int BACKGROUND_RATE = 15;
constexpr int MIN_WINDOW_WIDTH = 320;
constexpr int MIN_WINDOW_HEIGHT = 240;
}  // namespace

SdlPlatform::SdlPlatform(const PlatformOptions& options)
    : _options(options), _offscreen(options.headless && options.renderOffscreen) {}

SdlPlatform::~SdlPlatform() {
    _meter.reset();
    _target.reset();
    if (_renderer) {
        if (Texture::renderer() == _renderer) Texture::setRenderer(nullptr);
        SDL_DestroyRenderer(_renderer);
    }
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlPlatform::_initialWindowSize() const {
    Vec2 screen{double(_options.width), double(_options.height)};
    if (_options.windowWidth > 0 && _options.windowHeight > 0)
        return {double(_options.windowWidth), double(_options.windowHeight)};
    SDL_Rect usable;
    if (_offscreen || SDL_GetDisplayUsableBounds(0, &usable) != 0) return screen;
    // Room for the title bar and the frame the window manager adds.
    double fit = std::min({1.0, (usable.w - 16) / screen.x, (usable.h - 64) / screen.y});
    return {std::floor(screen.x * fit), std::floor(screen.y * fit)};
}

bool SdlPlatform::openWindow() {
    if (_renderer) return true;
    if (_offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Touches arrive as finger events; their synthetic mouse twins would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!_videoInit) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "Could not start SDL video: %s\n", SDL_GetError());
            return false;
        }
        _videoInit = true;
    }
    Uint32 flags =
        (_offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Vec2 size = _initialWindowSize();
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x),
                               int(size.y), flags);
    if (!_window) {
        std::fprintf(stderr, "Could not open the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(_window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    // Vsync where the display offers it; waitForNextFrame caps the rate either way.
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, 0);
    if (!_renderer) {
        std::fprintf(stderr, "Could not create a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    SDL_RendererInfo info{};
    // A GL flush sets the driver to work on the frame before the swap asks for it.
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && std::string_view(info.name).starts_with("opengl"))
        _glFlush = SDL_GL_GetProcAddress("glFlush");
    if (!TTF_WasInit()) TTF_Init();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    _target = std::make_unique<SdlTarget>(_renderer, _options.height);
    _updatePlacement();
    if (_options.reportFps && !_offscreen) {
        const char* times = std::getenv("SKI_FRAME_TIMES");
        _meter = std::make_unique<FrameMeter>(times ? times : "");
    }
    Texture::setRenderer(_renderer);
    return true;
}

void SdlPlatform::_updatePlacement() {
    if (!_renderer) return;
    Vec2 screen{double(_options.width), double(_options.height)};
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    SDL_GetWindowSize(_window, &winW, &winH);
    _outputSize = {double(outW), double(outH)};
    // Draw on the whole output, whatever viewport the renderer kept from the old size.
    SDL_RenderSetViewport(_renderer, nullptr);
    _outputPlacement = Letterbox::fit(screen, {double(outW), double(outH)});
    // Input comes in window points; on a dense screen a point holds several output pixels.
    double density = winW > 0 ? double(outW) / winW : 1;
    _inputPlacement = _outputPlacement;
    _inputPlacement.scale /= density;
    _inputPlacement.offset = _outputPlacement.offset * (1 / density);
    _target->setPlacement(_outputPlacement);
}

void SdlPlatform::toggleFullscreen() {
    if (!_window) return;
    bool full = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    _updatePlacement();
}

// A press in a bar touches nothing; a press on the screen is followed to its release, held
// to the screen's edge when the pointer leaves it.
void SdlPlatform::_mouseButton(InputListener& listener, const SDL_MouseButtonEvent& e) {
    if (e.button != SDL_BUTTON_LEFT || e.which == SDL_TOUCH_MOUSEID) return;
    Vec2 at{double(e.x), double(e.y)};
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        auto onScreen = _inputPlacement.toScreen(at);
        _mouseDown = onScreen.has_value();
        if (onScreen) listener.onMouseButton(true, *onScreen);
    } else if (_mouseDown) {
        _mouseDown = false;
        listener.onMouseButton(false, _inputPlacement.clampToScreen(at));
    }
}

void SdlPlatform::_mouseMotion(InputListener& listener, const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    Vec2 at{double(e.x), double(e.y)};
    if (_mouseDown) {
        listener.onMouseMove(_inputPlacement.clampToScreen(at));
    } else if (auto onScreen = _inputPlacement.toScreen(at)) {
        listener.onMouseMove(*onScreen);
    }
}

void SdlPlatform::_finger(InputListener& listener, const SDL_TouchFingerEvent& e) {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(_window, &winW, &winH);
    Vec2 at{e.x * winW, e.y * winH};
    auto it = _fingers.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        auto onScreen = _inputPlacement.toScreen(at);
        if (!onScreen || it != _fingers.end()) return;
        // The lowest index no finger down holds.
        int index = 1;
        while (std::any_of(_fingers.begin(), _fingers.end(), [index](const auto& f) { return f.second == index; }))
            ++index;
        _fingers[e.fingerId] = index;
        listener.onFinger(InputListener::FingerKind::DOWN, index, *onScreen, 1);
        return;
    }
    if (it == _fingers.end()) return;  // went down in a bar, or before the window opened
    int index = it->second;
    bool up = e.type == SDL_FINGERUP;
    if (up) _fingers.erase(it);
    listener.onFinger(up ? InputListener::FingerKind::UP : InputListener::FingerKind::MOVE, index,
                      _inputPlacement.clampToScreen(at), 1);
}

void SdlPlatform::_key(InputListener& listener, const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    SDL_Scancode code = e.keysym.scancode;
    bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    if (code == SDL_SCANCODE_F11 || (enter && (e.keysym.mod & KMOD_ALT))) {
        toggleFullscreen();
    } else if (code == SDL_SCANCODE_AC_BACK || code == SDL_SCANCODE_ESCAPE) {
        if (!listener.onBackButton()) _quit = true;
    }
}

void SdlPlatform::_setForeground(InputListener& listener, bool foreground) {
    if (foreground == _foreground) return;
    _foreground = foreground;
    if (!foreground) {
        AudioDevice::suspend();
        listener.onSessionEnd();
        return;
    }
    AudioDevice::resume();
    // The first focus comes with the window itself; only a return is a new session.
    if (_lostFocus) listener.onSessionStart();
}

void SdlPlatform::_windowEvent(InputListener& listener, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _updatePlacement();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _lostFocus = true;
            _setForeground(listener, false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            _minimized = true;
            _lostFocus = true;
            _setForeground(listener, false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            _minimized = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _minimized = false;
            _setForeground(listener, true);
            break;
        default:
            break;
    }
}

bool SdlPlatform::pumpEvents(InputListener& listener) {
    if (!_videoInit) return !_quit;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                _mouseButton(listener, e.button);
                break;
            case SDL_MOUSEMOTION:
                _mouseMotion(listener, e.motion);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                _finger(listener, e.tfinger);
                break;
            case SDL_KEYDOWN:
                _key(listener, e.key);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                listener.onSessionStart();
                break;
            case SDL_WINDOWEVENT:
                _windowEvent(listener, e.window);
                break;
            default:
                break;
        }
    }
    return !_quit;
}

RenderTarget& SdlPlatform::beginDraw() {
    if (!_renderer) return _nullTarget;
    // Pages read in the background go up as soon as they are ready, not on their first draw.
    Texture::uploadDecoded();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    if (Vec2{double(outW), double(outH)} != _outputSize) _updatePlacement();
    _show();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    // What lies beyond the screen's edges (objects coming in, wide strips) stays out of the bars.
    const Letterbox& box = _outputPlacement;
    SDL_Rect picture{int(box.offset.x), int(box.offset.y), int(std::lround(box.screen.x * box.scale)),
                     int(std::lround(box.screen.y * box.scale))};
    SDL_RenderSetClipRect(_renderer, &picture);
    _target->beginFrame(picture);
    return *_target;
}

void SdlPlatform::present() {
    if (!_renderer) return;
    _target->flush();
    // Offscreen there is nobody to present to, and the back buffer keeps the frame for screenshots.
    // Nothing would ever finish the frame either: the driver would queue every frame's work, and
    // each texture dropped meanwhile, until memory ran out. Reading one pixel back waits for it.
    if (_offscreen) {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
        return;
    }
    // The driver starts on the frame now and it shows at its turn (waitForNextFrame): frames
    // show a step apart however their drawing times differ, as long as each is ready in time.
    SDL_RenderFlush(_renderer);
    if (_glFlush) reinterpret_cast<void(APIENTRY*)()>(_glFlush)();
    _frameWaiting = true;
}

void SdlPlatform::_show() {
    if (!_frameWaiting) return;
    _frameWaiting = false;
    SDL_RenderPresent(_renderer);
    if (_meter) {
        const double screen = _outputSize.x * _outputSize.y;
        FrameMeter::Drawn total{_target->drawCalls(), _target->batches(), _target->boundsPixels() / screen,
                                _target->sentPixels() / screen};
        _meter->presented(total - _drawnBefore);
        _drawnBefore = total;
    }
}

void SdlPlatform::waitForNextFrame() {
    if (_offscreen || !_window) return;
    // Every frame advances the game by one nominal step, so frames must come at that rate.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 step = frequency / (_foreground ? FOREGROUND_RATE : BACKGROUND_RATE);
    Uint64 now = SDL_GetPerformanceCounter();
    if (_nextFrame > now) {
        std::this_thread::sleep_for(std::chrono::nanoseconds((_nextFrame - now) * 1000000000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    _show();
    // After a hitch the game goes on from now rather than racing to catch up.
    _nextFrame = _nextFrame + step > now ? _nextFrame + step : now + step;
}

bool SdlPlatform::_writePixels(const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) return false;
    // The writer does not see a full disk: only reading the picture back shows it whole.
    SDL_Surface* back = IMG_Load(path.c_str());
    ok = back && back->w == w && back->h == h;
    if (back) SDL_FreeSurface(back);
    return ok;
}

bool SdlPlatform::screenshot(const std::string& path) {
    if (!_renderer) return false;
    _target->flush();
    return _writePixels(path);
}

bool SdlPlatform::isKeyDown(int keyCode) const {
    if (!_videoInit) return false;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    // SDL indexes the key state by scancode, the physical key, so the keycode is translated
    // through the current layout. A code without a key there counts as not pressed.
    SDL_Scancode sc = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(keyCode));
    return sc != SDL_SCANCODE_UNKNOWN && sc < count && keys[sc] != 0;
}

Vec2 SdlPlatform::viewSize() const { return {double(_options.width), double(_options.height)}; }

std::string SdlPlatform::osBrand() const { return HeadlessPlatform::brandOfThisSystem(); }

std::string SdlPlatform::basePath() const { return HeadlessPlatform::executableFolder(); }

std::string SdlPlatform::prefPath() const { return HeadlessPlatform::userDataFolder(); }

bool SdlPlatform::openURL(const std::string& url) {
    // Screenshot runs must never start a browser.
    if (_offscreen) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
