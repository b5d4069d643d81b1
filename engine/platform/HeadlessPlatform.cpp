/*
 * Turns SDL's platform name and folders into the strings the game uses. Folders get a trailing
 * "/", so a file name can be appended directly.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace engine {

std::string HeadlessPlatform::brandOfThisSystem() {
    const char* p = SDL_GetPlatform();
    if (std::strcmp(p, "Mac OS X") == 0) return "OSX";
    return p;  // "Windows", "Linux", "iOS", "Android"
}

std::string HeadlessPlatform::executableFolder() {
    char* base = SDL_GetBasePath();
    // Falls back to the working directory when SDL knows no base path.
    if (!base) return "./";
    std::string out = base;
    SDL_free(base);
    if (out.empty() || out.back() != '/') out.push_back('/');
    return out;
}

std::string HeadlessPlatform::userDataFolder() {
    // Under the XDG data folder on Linux: ~/.local/share/ski/.
    char* pref = SDL_GetPrefPath(nullptr, "ski");
    if (!pref) return "";
    std::string out = pref;
    SDL_free(pref);
    // An empty path stays empty: a lone "/" would name the root folder.
    if (!out.empty() && out.back() != '/') out.push_back('/');
    return out;
}

std::string HeadlessPlatform::osBrand() const { return brandOfThisSystem(); }

std::string HeadlessPlatform::basePath() const { return executableFolder(); }

}  // namespace engine
