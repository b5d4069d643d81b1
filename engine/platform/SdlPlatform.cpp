#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Texture.h"

#if defined(__SANITIZE_ADDRESS__)
// SDL's audio back end keeps an allocation until the process ends; that report is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }
#endif

namespace engine {

SdlPlatform::SdlPlatform(const PlatformOptions& options)
    : _options(options), _offscreen(options.headless && options.renderOffscreen) {}

SdlPlatform::~SdlPlatform() {
    _target.reset();
    if (_renderer) {
        if (Texture::renderer() == _renderer) Texture::setRenderer(nullptr);
        SDL_DestroyRenderer(_renderer);
    }
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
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
    Uint32 flags = _offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, flags);
    if (!_window) {
        std::fprintf(stderr, "Could not open the window: %s\n", SDL_GetError());
        return false;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, 0);
    if (!_renderer) {
        std::fprintf(stderr, "Could not create a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    if (!TTF_WasInit()) TTF_Init();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int outW = _options.width, outH = _options.height;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    _target = std::make_unique<SdlTarget>(_renderer, _options.height, static_cast<double>(outW) / _options.width);
    Texture::setRenderer(_renderer);
    return true;
}

int SdlPlatform::_fingerIndex(SDL_FingerID id, bool release) {
    auto it = _fingers.find(id);
    int index;
    if (it != _fingers.end()) {
        index = it->second;
    } else {
        // The lowest index no finger down holds.
        index = 1;
        while (std::any_of(_fingers.begin(), _fingers.end(), [index](const auto& f) { return f.second == index; })) {
            ++index;
        }
        _fingers[id] = index;
    }
    if (release) _fingers.erase(id);
    return index;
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
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    listener.onMouseButton(e.type == SDL_MOUSEBUTTONDOWN, {double(e.button.x), double(e.button.y)});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) listener.onMouseMove({double(e.motion.x), double(e.motion.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto kind = e.type == SDL_FINGERDOWN ? InputListener::FingerKind::DOWN
                            : e.type == SDL_FINGERUP ? InputListener::FingerKind::UP
                                                     : InputListener::FingerKind::MOVE;
                int index = _fingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERUP);
                Vec2 pos{e.tfinger.x * _options.width, e.tfinger.y * _options.height};
                listener.onFinger(kind, index, pos, 1);
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat &&
                    (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)) {
                    if (!listener.onBackButton()) _quit = true;
                }
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                listener.onSessionStart();
                break;
            case SDL_WINDOWEVENT:
                // The first focus comes with the window itself; only a return is a new session.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _lostFocus = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && _lostFocus) {
                    _lostFocus = false;
                    listener.onSessionStart();
                }
                break;
            default:
                break;
        }
    }
    return !_quit;
}

RenderTarget& SdlPlatform::beginDraw() {
    if (!_renderer) return _nullTarget;
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    return *_target;
}

void SdlPlatform::present() {
    if (!_renderer) return;
    _target->flush();
    // Offscreen there is nobody to present to, and the back buffer keeps the frame for screenshots.
    if (_offscreen) return;
    SDL_RenderPresent(_renderer);
    // Every frame advances the game by one nominal step, so frames must come at that rate.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 step = frequency / 60;
    Uint64 now = SDL_GetPerformanceCounter();
    if (_nextPresent > now) {
        SDL_Delay(static_cast<Uint32>((_nextPresent - now) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    // After a hitch the game goes on from now rather than racing to catch up.
    _nextPresent = _nextPresent + step > now ? _nextPresent + step : now + step;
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
    SDL_Scancode sc = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(keyCode));
    return sc != SDL_SCANCODE_UNKNOWN && sc < count && keys[sc] != 0;
}

Vec2 SdlPlatform::viewSize() const { return {double(_options.width), double(_options.height)}; }

std::string SdlPlatform::osBrand() const { return HeadlessPlatform::brandOfThisSystem(); }

std::string SdlPlatform::basePath() const { return HeadlessPlatform::executableFolder(); }

bool SdlPlatform::openURL(const std::string& url) {
    // Screenshot runs must never start a browser.
    if (_offscreen) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
