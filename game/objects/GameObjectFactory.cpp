/*
 * Turns a kind's name into a live object in two steps: the kind's row in the object table names a
 * class, and a fixed map gives the builder for that class. Creation goes through the same lookup,
 * so a kind without a builder gives null and no constructor runs.
 */
#include "game/objects/GameObjectFactory.h"

#include <map>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "game/objects/GameObject.h"
#include "game/objects/Health.h"
#include "game/objects/Magnet.h"
#include "game/objects/SwipeObstacle.h"
#include "game/objects/TapCoin.h"
#include "game/objects/TapObstacle.h"

namespace {

// Each instantiation is a plain function of one signature, so the map can hold them all as
// ObjectClass pointers.
template <typename T>
std::shared_ptr<GameObject> build(const std::string& type, Parallax* parallax) {
    return std::make_shared<T>(type, parallax);
}

}  // namespace

GameObjectFactory::ObjectClass GameObjectFactory::objectClassByType(const std::string& type) {
    static const std::map<std::string, ObjectClass> CLASSES = {
        {"GameObject", &build<GameObject>},
        {"TapObstacle", &build<TapObstacle>},
        {"SwipeObstacle", &build<SwipeObstacle>},
        {"TapCoin", &build<TapCoin>},
        {"Magnet", &build<Magnet>},
        {"Health", &build<Health>},
    };
    const ObjectKind* kind = config.game.object(type);
    // A kind without a row returns null silently; only a row that names an unlisted class is
    // logged.
    if (!kind) return nullptr;
    auto objectClass = CLASSES.find(kind->class_);
    if (objectClass == CLASSES.end()) {
        LoggingService::get().getLogger("GameObjectFactory").log("Unknown object class");
        return nullptr;
    }
    return objectClass->second;
}

std::shared_ptr<GameObject> GameObjectFactory::create(const std::string& type, Parallax* parallax) {
    ObjectClass objectClass = objectClassByType(type);
    return objectClass ? objectClass(type, parallax) : nullptr;
}
