#pragma once
#include <memory>
#include <string>

class GameObject;
class Parallax;

// Maps an object kind to the class that builds it.
class GameObjectFactory {
public:
    // Builds an object of the class; the kind's row must exist.
    using ObjectClass = std::shared_ptr<GameObject> (*)(const std::string& type, Parallax* parallax);

    // The class named by the kind's `class`; null (and "Unknown object class" printed) for any
    // other name, and null for a kind the object table does not have.
    static ObjectClass objectClassByType(const std::string& type);
    // The object of the kind's class, or null when there is none.
    static std::shared_ptr<GameObject> create(const std::string& type, Parallax* parallax);
};
