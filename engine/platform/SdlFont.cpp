#include "engine/platform/SdlFont.h"

#include <SDL2/SDL_ttf.h>

namespace engine::sdl {

bool fontsStarted() { return TTF_WasInit(); }

TTF_Font* openFont(const std::string& path, int pixelSize) { return TTF_OpenFont(path.c_str(), pixelSize); }

void closeFont(TTF_Font* face) { TTF_CloseFont(face); }

bool setFontSize(TTF_Font* face, int pixelSize) { return TTF_SetFontSize(face, pixelSize) == 0; }

bool textSize(TTF_Font* face, const std::string& text, int& w, int& h) {
    return TTF_SizeUTF8(face, text.c_str(), &w, &h) == 0;
}

bool fontReadable(const std::string& path) {
    bool started = !TTF_WasInit();
    if (started && TTF_Init() != 0) return false;
    bool ok = false;
    if (TTF_Font* face = TTF_OpenFont(path.c_str(), 24)) {
        int w = 0, h = 0;
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(face, "0123456789 MENU", white);
        ok = drawn && TTF_SizeUTF8(face, "0123456789 MENU", &w, &h) == 0 && w > 0 && h > 0;
        if (drawn) SDL_FreeSurface(drawn);
        TTF_CloseFont(face);
    }
    // A run without rendering measures by estimate: leave the library as it was.
    if (started) TTF_Quit();
    return ok;
}

SDL_Surface* renderText(TTF_Font* face, const std::string& text, int outline) {
    // The face is shared by every box of the font: its outline is set for this text only.
    TTF_SetFontOutline(face, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(face, 0);
    return s;
}

}  // namespace engine::sdl
