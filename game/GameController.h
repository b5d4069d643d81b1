#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Guard.h"
#include "game/TouchRoute.h"
#include "touches/Touch.h"

namespace engine {
class Layer;
}
class AchTracker;
class Competitor;
class Hud;
class DialogController;
class LeaderboardService;
class Ftue;
class Loading;
class Menu;
class Player;
class RunRules;
class Skier;
class World;

// performAfterDelay for a step that belongs to the current mode entry (a run, or a visit to
// the menu): when it comes due after a mode switch, a forced one included, it does nothing.
// Every delayed step of a run goes through here, so none reaches the menu or the next run.
// Without a game controller there are no modes and the step runs as scheduled.
void performInMode(double delay, std::function<void()> fn);

// The one central object: owns the long-lived objects (the run's rules among them), switches
// between the modes "loading", "menu" and "game1", builds the render list, runs the four tick
// loops and routes every touch.
class GameController : public TouchReceiver {
public:
    // Already in mode "loading" when constructed.
    GameController();
    ~GameController() override;

    // Registers for touches and starts the four tick loops.
    void start();
    // Builds the objects that need loaded assets; called by the loading screen.
    void finishInitializing();
    // Reads every atlas description of the configuration.
    void loadAssets();

    // Ends the current mode (its screens, its hint, its delayed steps) and enters the new one.
    void switchMode(const std::string& mode, bool force = false);
    // A handle on the controller for the current mode entry: it expires at the next mode switch.
    std::weak_ptr<GameController> modeEntry() const { return _modeEntry.handle(); }
    void updateRenderTable(std::optional<std::string> mode = std::nullopt);

    // Offers the touch along the route: screens, HUD, tutorial, then the world or the menu.
    bool handleTouch(const TouchPtr& touch) override;
    TouchRoute& touchRoute() { return _touchRoute; }
    bool backButtonPressed();
    void sessionStart();

    // Nothing while the run is halted (out of lives or over): its own screens follow.
    void pause();
    // The menu's info screens: the hero's story, the charity page and the credits.
    void enterContent();
    void enterCharity();
    void enterCredits();

    void switchMenuMusic();
    void switchGameplayMusic();

    // The rules of the run: speed, distance, the track checks, lives and game over.
    RunRules& rules() const { return *_rules; }

    // Screens by class name ("EnergyScreen", "WinScreen", ...). The dialog framework registers
    // a builder per class that creates and presents the screen. A class without a builder
    // stays requested: it counts as the current screen until someone answers it.
    using ScreenBuilder = std::function<void()>;
    void setScreenBuilder(const std::string& className, ScreenBuilder build);
    void presentScreen(const std::string& className);
    const std::optional<std::string>& requestedScreen() const { return _requestedScreen; }
    void answerRequestedScreen() { _requestedScreen.reset(); }
    // The class of the current screen, or absent.
    std::optional<std::string> currentDialogClass() const;
    bool dialogCurrent() const { return _dialogCurrent(); }

    // Read by the automation and the tests.
    const std::optional<std::string>& mode() const { return _mode; }
    double time() const { return _time; }
    bool running() const { return _running; }
    Loading* loading() const { return _loading.get(); }
    Player* player() const { return _player.get(); }
    DialogController* dialogController() const { return _dialogController.get(); }
    // Absent until built (the world from the first mode entry after loading, the skier and
    // the competitor from the end of loading).
    World* world() const { return _world.get(); }
    Skier* skier() const { return _skier.get(); }
    Competitor* competitor() const { return _competitor.get(); }
    Hud* hud() const { return _hud.get(); }
    // Absent until loading ends.
    AchTracker* achTracker() const { return _achTracker.get(); }
    Ftue* ftue() const { return _ftue.get(); }
    Menu* menu() const { return _menu.get(); }
    // Absent where the platform has no leaderboard service, as on the desktop.
    LeaderboardService* leaderboard() const { return _leaderboard.get(); }
    // Start-up gives the platform's service where there is one, before loading ends.
    void setLeaderboard(std::unique_ptr<LeaderboardService> service);
    long long tickCount() const { return _ticks; }
    long long tickRareCount() const { return _ticksRare; }
    long long tickMediumRareCount() const { return _ticksMediumRare; }
    long long tickExtraRareCount() const { return _ticksExtraRare; }
    const std::vector<std::shared_ptr<engine::Layer>>& renderTable() const { return _renderTable; }
    bool initialized() const { return _initialized; }
    // Mode entries so far (startMode calls).
    long long modeEntries() const { return _modeEntries; }

private:
    void tick(double dt);
    void tickRare();
    void tickMediumRare();
    void tickExtraRare();
    void endMode();
    void startMode();
    // Builds and poses that many skeletons of the file at the design scale into the pool.
    void _poolSkeletons(const std::string& file, double scale, int count);
    // Parses every other skeleton file the game shows, at the scale it is shown at.
    void _readSkeletonFiles();

    bool _dialogCurrent() const;
    // Gives the screen classes their builders.
    void _registerScreens();
    void _buildWorld(bool demo);

    // First in, last out: whatever the other objects do while they go may still ask the rules.
    std::unique_ptr<RunRules> _rules;
    std::unique_ptr<Player> _player;
    std::unique_ptr<DialogController> _dialogController;
    std::unique_ptr<LeaderboardService> _leaderboard;
    std::unique_ptr<AchTracker> _achTracker;
    std::unique_ptr<Loading> _loading;
    std::shared_ptr<World> _world;
    std::unique_ptr<Skier> _skier;
    std::unique_ptr<Competitor> _competitor;
    std::unique_ptr<Hud> _hud;
    std::unique_ptr<Ftue> _ftue;
    std::unique_ptr<Menu> _menu;
    TouchRoute _touchRoute;
    std::optional<std::string> _mode;
    engine::Guard<GameController> _modeEntry{this};
    double _time = 0;
    bool _running = false;
    bool _initialized = false;
    double _lastBackButton = 0;
    std::optional<std::string> _requestedScreen;
    std::map<std::string, ScreenBuilder> _screenBuilders;
    long long _modeEntries = 0;
    long long _ticks = 0, _ticksRare = 0, _ticksMediumRare = 0, _ticksExtraRare = 0;
    std::vector<std::shared_ptr<engine::Layer>> _renderTable;
};
