#pragma once

namespace engine {
class Viewport;
}
class GameController;
class TouchController;

// The game's globals, created by start-up in its order and cleared when the game ends
// (tests build several games in one process).
extern GameController* gameController;
extern TouchController* touchController;
extern engine::Viewport* MAIN_VIEWPORT;
