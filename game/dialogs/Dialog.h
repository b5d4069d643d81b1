#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/DialogsConfig.h"
#include "engine/core/Guard.h"
#include "engine/core/Vec2.h"
#include "game/dialogs/ButtonPress.h"
#include "skeleton/Actions.h"
#include "skeleton/RgbColor.h"
#include "touches/Touch.h"

namespace engine {
class Layer;
class ThreadHandle;
}  // namespace engine
namespace spine {
class AnimationState;
class Skeleton;
class SlotDrawable;
}  // namespace spine
class DialogController;

// A modal screen: one skeleton whose slots are its buttons, pictures and texts, on the dialog
// controller's layer. Shown, it plays its opening animation, may loop an idle one, and may
// play a closing one before it goes. A press on a button slot lights up and enlarges the
// slots its settings name; a release over the same slot runs the screen's action.
//
// Screens derive from it and override the hooks. A screen is made anew (by make_shared) each
// time it is presented; the controller holds it while it is current or covered.
class Dialog : public std::enable_shared_from_this<Dialog> {
public:
    Dialog(DialogController& dialogController, const DialogSettings& settings);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // The class name the automation reports ("PauseScreen").
    virtual std::string className() const = 0;

    // Hands the dialog to the controller, then plays the open sound.
    void present();
    // Starts the closing animation, or goes at once when the screen has none.
    void dismiss();
    // Builds the skeleton (texts and overrides as the hooks give them now) and starts.
    virtual void show();
    // Drops the skeleton and its parts.
    void hide();
    void start();
    void stop();
    // Forgets the controller and hides.
    void destroy();

    // The skeleton's, true when a slot with actions took the touch.
    virtual bool handleTouch(const TouchPtr& touch);
    // The platform's back button while this screen is current.
    virtual void backAction() {}
    // The skier keeps animating behind this screen.
    virtual bool dontPauseSkier() const { return false; }

    const DialogSettings settings;
    DialogController* dialogController;
    std::shared_ptr<engine::Layer> layer;
    // Present only while visible.
    std::shared_ptr<spine::Skeleton> skeleton;
    std::shared_ptr<spine::AnimationState> animationState;
    bool isVisible = false;
    bool running = false;

    // The drawable of a slot, or nullptr when the skeleton has none (or is gone).
    std::shared_ptr<spine::SlotDrawable> slotProp(const std::string& slot) const;
    // The skeleton and those of the screen's parts (such as upgrade lines).
    virtual std::vector<std::shared_ptr<spine::Skeleton>> skeletons() const;
    // Window centres of every drawable of that slot among skeletons(), top to bottom.
    std::vector<engine::Vec2> slotCentres(const std::string& slot) const;
    // The opening animation has ended since the dialog was last shown.
    bool assembled() const { return _assembled; }
    // Press time of each highlighting group; absent while not pressed.
    const std::vector<std::optional<double>>& pressTimes() const { return _buttons.pressTimes(); }

protected:
    virtual std::map<std::string, std::string> strings() const { return settings.strings; }
    virtual std::map<std::string, engine::Vec2> offsets() const { return settings.offsets; }
    virtual std::map<std::string, double> text_size() const { return settings.text_size; }
    virtual std::vector<std::string> ignoreText() const { return settings.ignoreText; }
    // Slot name to the screen's own actions, merged over the highlighting ones.
    virtual std::map<std::string, spine::Actions> actions() { return {}; }
    virtual std::string font() const;
    virtual double scale() const;
    virtual std::map<std::string, spine::RgbColor> colorOverride() const { return {}; }
    virtual std::map<std::string, std::string> attachmentOverride() const { return {}; }
    // The centre of the screen plus the scaled offset.
    virtual void position();
    virtual void initParts() {}
    virtual void destroyParts() {}
    virtual void startParts() {}
    virtual void stopParts() {}
    virtual void tick() {}
    // On the first frame, then every 30 frames.
    virtual void tickRare() {}
    // Once, when the opening animation has ended.
    virtual void assembleFinished() {}

    // A button's action: "click", then fn on release over the slot.
    spine::Actions button(std::function<void()> fn);
    // The merged actions as the skeleton gets them.
    std::map<std::string, spine::Actions> mergedActions();
    // A weak handle on this screen as its own class, for the callbacks that may outlive it.
    template <class Screen = Dialog>
    std::weak_ptr<Screen> weakSelf() {
        return std::static_pointer_cast<Screen>(weak_from_this().lock());
    }

private:
    friend struct DialogThread;
    void _frame(long long frame);
    bool _animationEnded(const std::string& key) const;

    ButtonPress _buttons;
    std::shared_ptr<engine::ThreadHandle> _thread;
    bool _assembled = false;
};
