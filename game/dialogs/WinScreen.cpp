/*
 * Shows the finished run's figures from the completion data it was given, and leads on to the menu
 * or another run. strings and attachmentOverride both go by the number of top objects, so a stat
 * line's text and bullet appear or vanish together.
 */
#include "game/dialogs/WinScreen.h"

#include "config/Config.h"
#include "game/GameController.h"
#include "game/Globals.h"

namespace {
// The skeleton's stat lines, STAT1 and STAT2.
constexpr size_t STAT_LINES = 2;
}  // namespace

WinScreen::WinScreen(DialogController& dialogController, CompletionData completionData)
    : Dialog(dialogController, config.game.dialogs.win_screen), completionData(std::move(completionData)) {}

void WinScreen::backAction() {
    gameController->switchMode("menu");
    dismiss();
}

std::map<std::string, std::string> WinScreen::strings() const {
    std::map<std::string, std::string> texts = {
        {"EXTRA_INFO", ""},
        {"GO", "GO!"},
        {"NEVER_GIVE_UP", "NEVER GIVE UP!"},
        {"SCORE", "SCORE:"},
        {"DISTANCE", config.format.distance(completionData.distance) + " M"},
        {"YOUR_BEST", "YOUR BEST: " + config.format.distance(completionData.best) + " M"},
        {"STAT1", ""},
        {"STAT2", ""}};
    // Tags count from 1: a first entry named "Tree" with count 12 makes STAT1 "Tree: 12". Lines
    // without an entry keep the empty text set above.
    int n = 1;
    for (const auto& top : completionData.topObjects)
        texts["STAT" + std::to_string(n++)] = top.name + ": " + std::to_string(top.count);
    return texts;
}

std::map<std::string, std::string> WinScreen::attachmentOverride() const {
    std::map<std::string, std::string> images;
    // Starts just past the filled lines: one entry blanks only stat_mark_2, two entries blank
    // nothing.
    for (size_t n = completionData.topObjects.size() + 1; n <= STAT_LINES; ++n)
        images["stat_mark_" + std::to_string(n)] = "empty.png";
    return images;
}

std::map<std::string, spine::Actions> WinScreen::actions() {
    auto self = weakSelf();
    return {{"button_home", button(engine::guarded(self, [](Dialog& screen) { screen.backAction(); }))},
            {"button_go", button(engine::guarded(self, [](Dialog& screen) {
                 gameController->switchMode(*gameController->mode(), true);
                 screen.dismiss();
             }))}};
}
