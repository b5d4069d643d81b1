#pragma once
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

// TrueType faces through SDL_ttf, for the scene's Font and TextBox. At 72 dots per inch a
// point is a pixel, so sizes are pixel sizes.
namespace engine::sdl {

// Whether the font library is started (the platform starts it when it renders).
bool fontsStarted();
TTF_Font* openFont(const std::string& path, int pixelSize);
void closeFont(TTF_Font* face);
bool setFontSize(TTF_Font* face, int pixelSize);
// False when the face cannot measure the text.
bool textSize(TTF_Font* face, const std::string& text, int& w, int& h);
// Whether the file is a face that measures and draws digits and letters; starts the library
// for the check when it is not running and leaves it as it was.
bool fontReadable(const std::string& path);
// The text in white with a rim of `outline` pixels around every glyph; nullptr when it
// cannot be drawn.
SDL_Surface* renderText(TTF_Font* face, const std::string& text, int outline);

}  // namespace engine::sdl
