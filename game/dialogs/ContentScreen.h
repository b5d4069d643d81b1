#pragma once
#include "game/dialogs/Dialog.h"

// The hero's story in three pages. A tap off the home button turns the page once the
// page's animation has played; the tap after the last page closes the screen.
class ContentScreen : public Dialog {
public:
    static constexpr int LAST_PAGE = 3;

    explicit ContentScreen(DialogController& dialogController);
    std::string className() const override { return "ContentScreen"; }
    bool handleTouch(const TouchPtr& touch) override;
    void backAction() override;

    void nextPage();
    void close();
    // Anchored to the right edge of the screen at the settings' offset, centred vertically;
    // the charity screen shares it.
    static engine::Vec2 placement(const DialogSettings& settings);

    // The page shown, from 1.
    int page = 1;

protected:
    std::map<std::string, spine::Actions> actions() override;
    void position() override;
};
