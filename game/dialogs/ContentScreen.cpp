/*
 * Runs a story of three pages, each page being one animation of the same skeleton. Touches go to
 * the buttons first; a touch-down they leave, or a release on the paginator, asks for the next
 * page, and nextPage decides whether the page turns, the tap is dropped or the screen closes.
 */
#include "game/dialogs/ContentScreen.h"

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "services/AudioService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"

namespace {
LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("ContentScreen");
    return l;
}
}  // namespace

ContentScreen::ContentScreen(DialogController& dialogController)
    : Dialog(dialogController, config.game.dialogs.content_screen) {}

engine::Vec2 ContentScreen::placement(const DialogSettings& settings) {
    engine::Vec2 offset = config.size.unpack(settings.offset);
    return {SCREEN_WIDTH + offset.x, SCREEN_HEIGHT / 2 + offset.y};
}

void ContentScreen::position() {
    engine::Vec2 at = placement(settings);
    skeleton->prop->setLoc(at.x, at.y);
}

std::map<std::string, spine::Actions> ContentScreen::actions() {
    auto self = weakSelf<ContentScreen>();
    spine::Actions paginator;
    // The paginator reads as the way on, so releasing it turns the page too; nextPage plays
    // its own click, and only when the page turns.
    paginator.touchUpInside = engine::guarded(self, [](ContentScreen& screen, const auto&) { screen.nextPage(); });
    return {{"button_home", button(engine::guarded(self, [](ContentScreen& screen) { screen.close(); }))},
            {"paginator", paginator}};
}

bool ContentScreen::handleTouch(const TouchPtr& touch) {
    auto self = shared_from_this();
    if (Dialog::handleTouch(touch)) return true;
    // A touch-down on the paginator is taken above, so one tap there turns the page once, on
    // release.
    if (touch->getTouchType() == Touch::TOUCH_DOWN) nextPage();
    return false;
}

void ContentScreen::backAction() { dismiss(); }

void ContentScreen::close() { dismiss(); }

void ContentScreen::nextPage() {
    // Taps while the opening or a page animation plays are dropped, not queued.
    if (!animationState || !animationState->current || animationState->currentTime <= animationState->current->duration)
        return;
    audioService().playSound("click");
    if (page < LAST_PAGE) {
        ++page;
        // Page 1 is the base class's "assemble"; turning from it gives "assemble2", then
        // "assemble3", and a tap on page 3 closes. A key missing from the settings still advances
        // the page, with the old animation left in place.
        std::string key = "assemble" + std::to_string(page);
        auto name = settings.animations.find(key);
        if (name != settings.animations.end()) animationState->setAnimation(name->second, false);
        logger().log("Animation: " + key);
    } else {
        close();
    }
}
