#include "game/DialogController.h"

#include <algorithm>

#include "common/tools.h"
#include "engine/scene/Layer.h"
#include "game/AchTracker.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Menu.h"
#include "game/dialogs/Dialog.h"

DialogController::DialogController() {
    layer = std::make_shared<engine::Layer>();
    layer->setViewport(MAIN_VIEWPORT);
}

DialogController::~DialogController() {
    // Dialogs outlive nothing of the controller: their callbacks find no controller.
    if (_currentDialog) _currentDialog->destroy();
    for (auto& dialog : _queue) dialog->destroy();
}

void DialogController::presentDialog(const std::shared_ptr<Dialog>& dialog) {
    // Opening a dialog is also a moment to save achievements; the tracker itself limits how often
    // that happens.
    if (gameController && gameController->achTracker()) gameController->achTracker()->saveData();
    if (_currentDialog) {
        if (!dialog->settings.overlap) _currentDialog->hide();
        queueDialog(_currentDialog);
    }
    _currentDialog = dialog;
    dialog->show();
    if (Menu* menu = _activeMenu()) menu->hide();
}

void DialogController::dismissDialog(Dialog* dialog) {
    // Held here so the dialog outlives this call even when it was the last reference.
    std::shared_ptr<Dialog> keep;
    if (_currentDialog.get() == dialog) {
        keep = _currentDialog;
        dialog->hide();
        _currentDialog = unqueueDialog();
        // The counterpart of the test in presentDialog: a dialog that overlapped left the one
        // below on screen, so that one is not shown a second time.
        if (_currentDialog && !dialog->settings.overlap) _currentDialog->show();
    } else {
        auto found = std::find_if(_queue.begin(), _queue.end(), [dialog](const auto& d) { return d.get() == dialog; });
        // A dialog that is neither current nor stacked is ignored, so dismissing one twice changes
        // nothing.
        if (found == _queue.end()) return;
        keep = *found;
        dialog->hide();
        // Taking a covered dialog out of the stack leaves the current one untouched.
        _queue.erase(found);
    }
    if (Menu* menu = _activeMenu(); menu && !_currentDialog) menu->show();
}

void DialogController::closeAll() {
    std::vector<std::shared_ptr<Dialog>> closed = std::move(_queue);
    _queue.clear();
    if (_currentDialog) closed.push_back(std::move(_currentDialog));
    _currentDialog.reset();
    // Destroyed, a screen forgets this controller, so its own dismiss, still to come in the
    // action that switched the mode, finds nothing to do. The screens are held until the next
    // frame, since that action may still be running in one of them.
    for (auto& dialog : closed) dialog->destroy();
    performAfterDelay(0, [closed = std::move(closed)] {});
    if (Menu* menu = _activeMenu()) menu->show();
}

Menu* DialogController::_activeMenu() const {
    // Outside the menu mode callers get nullptr and leave the menu alone.
    if (!gameController || gameController->mode() != "menu") return nullptr;
    return gameController->menu();
}

void DialogController::queueDialog(const std::shared_ptr<Dialog>& dialog) { _queue.push_back(dialog); }

std::shared_ptr<Dialog> DialogController::unqueueDialog() {
    if (_queue.empty()) return nullptr;
    auto top = _queue.back();
    _queue.pop_back();
    return top;
}

bool DialogController::handleTouch(const TouchPtr& touch) {
    if (!_currentDialog) return false;
    _currentDialog->handleTouch(touch);
    return true;
}

void DialogController::stop() {
    active = false;
    if (_currentDialog) _currentDialog->stop();
}
