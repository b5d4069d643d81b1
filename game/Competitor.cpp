#include "game/Competitor.h"

#include "config/Config.h"
#include "engine/scene/Layer.h"
#include "game/Globals.h"

Competitor::Competitor(GameController* gameController)
    : gameController(gameController), settings(config.game.competitors.front()) {
    layer = std::make_shared<engine::Layer>();
    layer->setViewport(MAIN_VIEWPORT);
}

Competitor::~Competitor() = default;

void Competitor::launch() {
    offset = config.size.unpack(settings.appear_x);
    _running = true;
    ++launches;
}

void Competitor::remove() { _running = false; }
