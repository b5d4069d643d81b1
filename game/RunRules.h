#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/CompletionData.h"

class GameController;

// The rules of a run: how fast the track moves (the curve over the distance, the run-up, the
// fast start, the holds of screens and hints, the medal photo's slow-down), the distance, the
// checks that let track objects hit the skier, wake up, call a hint or fly to the magnet,
// running out of lives, the paid continue, and game over with what it pays out and records.
// The controller owns it and its tick loops call it; it reaches the run's objects through
// the controller.
class RunRules {
public:
    explicit RunRules(GameController& game);

    // Mode entries: the menu's demo world and a run both start at distance 0 and moving; a run
    // also starts with nothing cleared and not over.
    void enterMenu();
    void enterRun();
    // The mode leaves a run: the run-end listener hears of a run left before its game over.
    void leaveRun();
    // One frame of dt seconds at the speed of this frame; the distance grows in a run. Returns
    // the step in pixels.
    double advance(double dt);

    // The every-10th-frame checks on the world's objects.
    void checkSkierObstacles();
    void checkObjectActivations();
    void checkObjectFTUE();
    void checkSkierCoins();

    // The speed is in design units per second, computed on every call: the speed factor keeps
    // the fast-forward bookkeeping even while a screen holds the run still.
    double speed();
    double speedMultiplier() const;
    double speedFactor();
    double speedFunction();
    // The fastest the run may go before the curve has moved on, ignoring what holds or slows
    // it: the fast-forward's speed while one is due, else the curve's at this distance.
    double topSpeed() const;
    double animationSpeed() const;
    double distanceInMeters() const;
    // The skier has been hit with less than one life left: a continue is offered, or the run ends.
    void outOfLives();
    // A paid continue.
    void restoreLives();
    void gameOver();
    // Hears every run's end once: its game over (`bestBeaten` when it set a new best) or its
    // abandoning, when the mode leaves the run before that.
    void setRunEndListener(std::function<void(bool bestBeaten)> listener) { _runEnd = std::move(listener); }
    // A run is on and has not ended yet.
    bool runOpen() const;

    // Counts one cleared obstacle by the display name of its kind; a kind without one is not counted.
    void destroyedObstacle(const std::optional<std::string>& name);
    CompletionData completionData() const;
    const std::map<std::string, int>& destroyed() const { return _destroyed; }

    // Pixels run in this run; 0 in the menu.
    double distance() const { return _distance; }
    // Tests and benchmarks put a run at a distance.
    void setDistance(double pixels) { _distance = pixels; }
    // Halted, out of lives or over: the speed is 0.
    bool stopped() const { return _stopped; }
    // The speed of the last frame, design units per second.
    double lastSpeed() const { return _lastSpeed; }

private:
    // The speed curve's factor at this distance, or the fast-forward's while one is due.
    double _curveFactor() const;
    void _playWhoosh();

    GameController& _game;
    double _distance = 0;
    bool _stopped = false;
    bool _runOver = false;
    std::function<void(bool)> _runEnd;
    std::map<std::string, int> _destroyed;
    double _whooshPlayed = 0;  // device time
    double _lastSpeed = 0;
};
