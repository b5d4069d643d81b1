#pragma once
#include <cstdint>

// The system's high-resolution counter through SDL. It needs no SDL_Init, so the window
// build and the tools share it.
namespace engine::sdl {

uint64_t performanceCounter();
// Counts a second.
uint64_t performanceFrequency();

}  // namespace engine::sdl
