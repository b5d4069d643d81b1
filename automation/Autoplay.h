#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/TouchGesture.h"

class Game;
class GameObject;
class World;

// Plays like a good player, through the touch controller only: presses Play in the menu,
// clears each obstacle with its gesture shortly before it would hit, taps coins and pickups
// and taps tutorial hints away. It taps the screens' buttons once they have been up for a moment:
// "GO!" on the start and result screens, "GET BAR" on the energy screen while it can afford a
// bar (else "FINISH"), "CONTINUE" on the pause screen.
class Autoplay {
public:
    // How long a screen stays up before it is answered, so that it can be seen.
    static constexpr int SCREEN_FRAMES = 30;
    // Play is pressed once the menu's buttons have slid in and its music has started.
    static constexpr int MENU_FRAMES = 130;

    // With `missEvery` N above 0 it lets every N-th obstacle it would clear go by, as a player
    // who slips now and then: the runs then lose lives, buy continues and end.
    explicit Autoplay(Game& game, int missEvery = 0);

    // Called before every frame.
    void act();

    int runsStarted() const { return _runsStarted; }
    int continuesBought() const { return _continuesBought; }
    int obstaclesMissed() const { return _obstaclesMissed; }

private:
    void _answerScreen(const std::string& screen);
    // True while a tutorial hint holds the run; taps it away as soon as a tap may.
    bool _dismissHint();
    void _play(World& world);
    void _plan(const std::shared_ptr<GameObject>& object, double hitX, double lead);
    bool _isPlanned(const GameObject* object) const;
    // A finger that no gesture uses and that is not among those just taken.
    std::optional<int> _freeFinger(const std::vector<int>& taken) const;

    Game& _game;
    std::vector<TouchGesture> _gestures;
    std::vector<std::weak_ptr<GameObject>> _planned;  // objects whose gestures are under way
    const World* _lastWorld = nullptr;
    double _lastOffset = 0;
    double _step = 0;  // pixels the track moved in the last frame
    std::optional<std::string> _screen;
    // Where the finger on a screen's button went down; it is lifted on the next frame.
    std::optional<engine::Vec2> _screenTap;
    std::string _tapped;  // what that finger went down on: the screen or the slot
    int _screenFrames = 0;
    double _hintTapped = -1;  // when the last hint tapped away appeared
    int _menuFrames = 0;
    int _runsStarted = 0;
    int _continuesBought = 0;
    int _missEvery = 0;
    int _obstaclesSeen = 0;
    int _obstaclesMissed = 0;
    std::vector<std::weak_ptr<GameObject>> _missed;  // obstacles left to hit
};
