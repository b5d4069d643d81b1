#include "game/Skier.h"

#include <algorithm>
#include <cmath>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transform.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/objects/GameObject.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("Skier");
    return l;
}
}  // namespace

Skier::Skier(GameController* gameController)
    : gameController(gameController), offset(config.size.unpack(SKIER_X)), godmode(GODMODE) {
    layer = std::make_shared<engine::Layer>();
    layer->setViewport(MAIN_VIEWPORT);
    camera = std::make_shared<engine::Transform>();
    camera->setLoc(0, -SCENE_PADDING);
    layer->setCamera(camera);
}

Skier::~Skier() = default;

void Skier::onObstacle(GameObject& obstacle) {
    logger().log("Obstacle hit (" + obstacle.type + ")");
    if (lives >= 1) {
        if (!godmode) lives = std::floor(lives - 1);
        return;
    }
    lives = 0;
    if (gameController) gameController->outOfLives();
}

int Skier::maxLives() const { return 3; }

void Skier::addLife() { lives = std::clamp(lives + 1, 0.0, static_cast<double>(maxLives())); }

void Skier::setSkin(const std::string& name) { skin = name; }

void Skier::showMagnet() { magnetShown = true; }

void Skier::hideMagnet() { magnetShown = false; }

void Skier::magnetCoin(GameObject&) { ++magnetCoins; }

void Skier::reset() {
    if (gameController && gameController->mode() == "game1") lives = maxLives();
}

void Skier::start() {
    reset();
    running = true;
}

void Skier::selectHat() { ++hatsSelected; }

void Skier::newChasers() {
    ++chaserSets;
    chasersVisible = true;
}

void Skier::showChasers() { chasersVisible = true; }

void Skier::hideChasers() { chasersVisible = false; }

void Skier::showCoach() { coachVisible = true; }

void Skier::hideCoach() { coachVisible = false; }

void Skier::zoomIn(bool) { zoomedIn = true; }

void Skier::zoomOut(bool) { zoomedIn = false; }

void Skier::ffwdStart() { ffwd = true; }

void Skier::ffwdStop() { ffwd = false; }
