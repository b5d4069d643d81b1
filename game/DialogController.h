#pragma once
#include <memory>
#include <vector>

#include "touches/Touch.h"

namespace engine {
class Layer;
}
class Dialog;
class Menu;

// Presents the modal screens on one shared layer above everything else. The current dialog
// takes every touch; dialogs that a newer one covered wait on a stack and come back when it
// is dismissed (rebuilt, unless the newer one only overlapped them). In the menu mode the
// main menu goes while any dialog is up.
class DialogController : public TouchReceiver {
public:
    DialogController();
    ~DialogController() override;

    // Hides the current dialog (unless the new one overlaps it), stacks it and shows the new one.
    void presentDialog(const std::shared_ptr<Dialog>& dialog);
    // Takes the dialog away; the top of the stack becomes current again.
    void dismissDialog(Dialog* dialog);
    // Takes every dialog away at once, current and covered, with no closing animation and
    // none coming back: the mode they belong to is ending.
    void closeAll();
    void queueDialog(const std::shared_ptr<Dialog>& dialog);
    // The top of the stack, taken off it; nullptr when the stack is empty.
    std::shared_ptr<Dialog> unqueueDialog();

    // True whenever a dialog is current, whatever the dialog did with the touch.
    bool handleTouch(const TouchPtr& touch) override;
    void start() { active = true; }
    // Also stops the current dialog's thread.
    void stop();
    void update() {}

    Dialog* currentDialog() const { return _currentDialog.get(); }
    const std::vector<std::shared_ptr<Dialog>>& queue() const { return _queue; }

    std::shared_ptr<engine::Layer> layer;
    bool active = false;

private:
    // The menu while the game is in the menu mode, which screens hide; nullptr otherwise.
    Menu* _activeMenu() const;

    std::shared_ptr<Dialog> _currentDialog;
    std::vector<std::shared_ptr<Dialog>> _queue;  // the back is the top
};
