#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;
class Parallax;
struct ObjectKind;

// Maps an object kind to the class that builds it.
class GameObjectFactory {
public:
    // Builds an object of the class from the kind's row, which must be the row of `type`.
    using ObjectClass = std::shared_ptr<GameObject> (*)(const std::string& type, const ObjectKind& kind,
                                                        Parallax* parallax);
    // Draws now, in order, the random numbers that building an object of the kind would draw,
    // for an object spawned now and built later (Parallax::deferBuilds).
    using ConstructionDraws = std::vector<int> (*)(const ObjectKind& kind);

    // The class named by the kind's `class`; null (and "Unknown object class" printed) for any
    // other name, and null for a kind the object table does not have.
    static ObjectClass objectClassByType(const std::string& type);
    // The draws of the kind's class; null when its construction draws none (or no class).
    static ConstructionDraws constructionDrawsByType(const std::string& type);
    // The object of the kind's class, or null when there is none.
    static std::shared_ptr<GameObject> create(const std::string& type, Parallax* parallax);
};
