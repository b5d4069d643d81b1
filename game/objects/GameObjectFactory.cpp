/*
 * Turns an object type into a built object in two lookups: the type gives its row in the object
 * table, and the class named there gives an entry in a fixed class table. Each entry pairs a build
 * function with an optional function that draws its random numbers early. The public lookups
 * return one half of the pair each, and create() calls the build half.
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

// The row is left unused because these classes' constructors take only the type and look the row
// up themselves.
template <typename T>
std::shared_ptr<GameObject> build(const std::string& type, const ObjectKind&, Parallax* parallax) {
    return std::make_shared<T>(type, parallax);
}

// Plain pictures are built many at a time as a layer fills: given the row, they skip its lookup.
template <>
std::shared_ptr<GameObject> build<GameObject>(const std::string& type, const ObjectKind& kind, Parallax* parallax) {
    return std::make_shared<GameObject>(type, kind, parallax);
}

struct ClassRow {
    GameObjectFactory::ObjectClass build;
    GameObjectFactory::ConstructionDraws draws;
};

const ClassRow* classRow(const std::string& type) {
    // Built on the first call and kept for the whole program, so the returned row pointers stay
    // valid.
    static const std::map<std::string, ClassRow> CLASSES = {
        {"GameObject", {&build<GameObject>, nullptr}},
        {"TapObstacle", {&build<TapObstacle>, &TapObstacle::constructionDraws}},
        {"SwipeObstacle", {&build<SwipeObstacle>, nullptr}},
        {"TapCoin", {&build<TapCoin>, nullptr}},
        {"Magnet", {&build<Magnet>, nullptr}},
        {"Health", {&build<Health>, nullptr}},
    };
    const ObjectKind* kind = config.game.object(type);
    if (!kind) return nullptr;
    auto row = CLASSES.find(kind->class_);
    if (row == CLASSES.end()) {
        LoggingService::get().getLogger("GameObjectFactory").log("Unknown object class");
        return nullptr;
    }
    return &row->second;
}

}  // namespace

GameObjectFactory::ObjectClass GameObjectFactory::objectClassByType(const std::string& type) {
    const ClassRow* row = classRow(type);
    return row ? row->build : nullptr;
}

GameObjectFactory::ConstructionDraws GameObjectFactory::constructionDrawsByType(const std::string& type) {
    const ClassRow* row = classRow(type);
    return row ? row->draws : nullptr;
}

std::shared_ptr<GameObject> GameObjectFactory::create(const std::string& type, Parallax* parallax) {
    ObjectClass objectClass = objectClassByType(type);
    // The dereference holds because a non-null class means the type's row was found.
    return objectClass ? objectClass(type, *config.game.object(type), parallax) : nullptr;
}
