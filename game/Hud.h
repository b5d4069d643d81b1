#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/HudConfig.h"
#include "engine/core/Guard.h"
#include "engine/core/Vec2.h"
#include "touches/Touch.h"

namespace engine {
class Layer;
class Prop;
class TextBox;
class ThreadHandle;
}  // namespace engine
class AchievementToast;
class AtlasDeck;
class HudMedal;
class MedalShot;

// The in-run display: pause button, up to four hearts cropped while they refill, distance and
// best distance with shadows, the progress bar towards the end of the gold stage with its three
// medals, and the medal photo that slows the run while it shows. Its layer also carries the
// achievement toasts, in the menu too. Idle unless a run world exists.
class Hud : public TouchReceiver {
public:
    // One element of the table; image elements keep their deck for the heart crop.
    struct Element {
        std::string tag;
        std::shared_ptr<engine::Prop> prop;  // the image prop or the text box
        std::shared_ptr<AtlasDeck> deck;     // images only
        engine::Vec2 location;
    };

    // Builds every element of the table, hidden.
    Hud();
    ~Hud() override;
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // The per-frame update thread; start does nothing while it runs, stop ends it after its frame.
    void start();
    void stop();
    void showGameHud();
    void hideGameHud(bool force = false);
    // Every medal may be awarded again.
    void resetMedals();
    // Shows the photo of a medal kind and raises notificationActive while it lasts.
    void addMedal(const std::string& kind);
    // One frame of the display; nothing without a run world.
    void update();
    // Awards each medal whose point the skier has passed at that run distance (pixels).
    void updateMedals(double distance);
    // Shows an achievement's toast in the top right corner. One completed while another shows
    // waits its turn, so toasts never cover each other.
    void showToast(const std::string& id);
    // The toast on screen, or null.
    const std::shared_ptr<AchievementToast>& toast() const { return _toast; }
    // The pause button, while the run elements show.
    bool handleTouch(const TouchPtr& touch) override;

    // The fill of heart i (1 to 4) for a number of lives; below 0 the heart is hidden.
    static double heartFill(double lives, int i);
    // The first element whose prop that is, or null.
    const Element* elementOf(const engine::Prop* prop) const;

    std::shared_ptr<engine::Layer> layer;
    std::map<std::string, Element> gameHud;
    bool gameHudVisible = false;
    std::map<std::string, std::shared_ptr<HudMedal>> medals;
    std::set<std::string> haveMedals;
    bool notificationActive = false;
    bool active = false;
    std::shared_ptr<engine::TextBox> performanceBox;
    std::shared_ptr<engine::TextBox> distanceBox;

private:
    void _createElement(const HudElement& element);
    void _updateHearts(double lives, bool extraLife);
    void _setText(const std::string& key, const std::string& text);
    void _updatePerformance();
    void _createPerformanceBoxes();

    void _nextToast();

    std::shared_ptr<engine::ThreadHandle> _thread;
    long long _frames = 0;
    std::shared_ptr<AchievementToast> _toast;
    std::deque<std::string> _waitingToasts;
    std::vector<std::shared_ptr<MedalShot>> _shots;  // medal photos showing
    engine::Guard<Hud> _guard{this};
    friend struct HudThread;
};
