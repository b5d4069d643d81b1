#pragma once
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Layer;
class Transform;
}  // namespace engine
class GameController;
class GameObject;

// The hero as far as the run needs him: his place on the screen, his lives, the hits that
// take them and god mode. The calls the controller and the world make on him keep their
// state so the run's checks can read it; the animated skier fills them in later.
class Skier {
public:
    static constexpr double ORDER = 100;  // among the world's layers

    explicit Skier(GameController* gameController);
    ~Skier();
    Skier(const Skier&) = delete;
    Skier& operator=(const Skier&) = delete;

    // Takes a life, or ends the lives when less than one is left; nothing in god mode.
    void onObstacle(GameObject& obstacle);
    void addLife();
    int maxLives() const;
    void setSkin(const std::string& name);
    void showMagnet();
    void hideMagnet();
    // A coin the magnet pulls in.
    void magnetCoin(GameObject& coin);
    void reset();
    void start();
    void selectHat();
    void newChasers();
    void showChasers();
    void hideChasers();
    // The coach stands by while the energy bar is offered.
    void showCoach();
    void hideCoach();
    void zoomIn(bool animated);
    void zoomOut(bool animated);
    void ffwdStart();
    void ffwdStop();

    GameController* gameController;
    std::shared_ptr<engine::Layer> layer;
    std::shared_ptr<engine::Transform> camera;
    double offset;  // x on the screen in pixels
    double lives = 3;
    bool godmode;
    std::optional<std::string> skin;
    bool magnetShown = false;
    int magnetCoins = 0;  // coins pulled in so far
    bool running = false;
    bool zoomedIn = false;
    bool chasersVisible = false;
    bool coachVisible = false;
    int hatsSelected = 0;
    int chaserSets = 0;
    bool ffwd = false;
};
