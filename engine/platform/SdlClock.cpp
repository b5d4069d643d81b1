#include "engine/platform/SdlClock.h"

#include <SDL2/SDL_timer.h>

namespace engine::sdl {

// Hands on SDL's counter; a difference of two counts divided by the frequency gives seconds.
uint64_t performanceCounter() { return SDL_GetPerformanceCounter(); }

uint64_t performanceFrequency() { return SDL_GetPerformanceFrequency(); }

}  // namespace engine::sdl
