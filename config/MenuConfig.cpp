/*
 * Fills in the main menu's layout, press groups and slogans, and the links to the game's pages.
 * Positions and scales are multiplied by MENU_ZOOM as they are stored, and the buttons' anchor
 * copies SCREEN_WIDTH, so both globals need their final values before the build. Slots, text tags
 * and animations are tied to the skeletons by plain strings, which the compiler cannot check.
 */
#include "config/MenuConfig.h"

#include "config/Screen.h"

MenuConfig buildMenuConfig() {
    MenuConfig m;
    m.music_delay = 0.4;
    m.logo.spine = "spine/main_menu/logo.json";
    m.logo.scale = 3 * MENU_ZOOM;
    m.logo.position = engine::Vec2{1450, -850} * MENU_ZOOM;
    m.logo.animations = {{"assemble", "animation"}, {"idle", "idle"}};

    m.buttons.spine = "spine/main_menu/buttons.json";
    m.buttons.scale = 2.7 * MENU_ZOOM;
    // Leads left and up from the bottom-right corner. The corner itself is in pixels and therefore
    // stays outside the zoom.
    m.buttons.position = engine::Vec2{-1370, 850} * MENU_ZOOM;
    m.buttons.positionAddAbs = {SCREEN_WIDTH, 0};
    m.buttons.animations = {{"assemble", "animation"}, {"idle", "idle"}};
    m.buttons.strings = {{"CREDITS", "CREDITS"}};
    // Each _SH tag has the same offset as its partner; change the two together to keep them
    // aligned.
    m.buttons.offsets = {
        {"AHOY", {10, -5}}, {"AHOY_SH", {10, -5}}, {"DREAM", {40, -5}}, {"DREAM_SH", {40, -5}}, {"CREDITS", {0, -4}}};
    // These slots also appear in the zoom lists below, so a renamed slot has to change in both
    // places.
    m.buttons.ignoreText = {"_text-CHARITY-cc", "_text-FB-cc", "_text-BREK-cc", "_text-TW-cc", "_text-PLAY-cc"};

    // Buttons only grow when pressed; none lights up.
    m.highlighting = {
        {{"play_btn_bg"}, {}, {"play_btn_bg", "play_btn_up", "_text-PLAY-cc"}},
        {{"mm_btn_bg_f"}, {}, {"mm_btn_bg_f", "_text-FB-cc"}},
        {{"mm_btn_bg_tw"}, {}, {"mm_btn_bg_tw", "_text-TW-cc"}},
        {{"mm_btn_bg_c"}, {}, {"mm_btn_bg_c", "_text-CHARITY-cc"}},
        {{"mm_btn_bg_c-copy"}, {}, {"mm_btn_bg_c-copy", "_text-BREK-cc"}},
        {{"credits_btn"}, {}, {"credits_btn"}},
    };

    // A pair listed twice, such as the AHOY! one, takes two places in the random draw.
    m.random_phrases = {
        {"AHOY!", "CHASE YOUR DREAM"},    {"HEY SKIER!", "THE SLOPE IS YOURS"}, {"WHOA!", "FASTER THAN A BEAR"},
        {"YIPPEE!", "SNOW AHEAD"},        {"Never stop", "never give up"},      {"Dream big,", "ski far"},
        {"HURRAY!", "THE TRACK IS OPEN"}, {"One more run", "one more dream"},   {"GO BREK!", "GOLD IS WAITING"},
        {"Keep calm", "and ski on"},      {"WOW!", "WHAT A DAY TO SKI"},        {"Run, Brek,", "run!"},
        {"YAY!", "FRESH POWDER"},         {"From Finland", "to the podium"},    {"HEY!", "THE BEAR IS AWAKE"},
        {"Every metre", "counts"},        {"AHOY!", "CHASE YOUR DREAM"},        {"Hold on tight,", "here we go"},
        {"OH YES!", "ANOTHER RECORD"},    {"Big dreams", "start small"},        {"HOORAY!", "COINS EVERYWHERE"},
        {"Tap, swipe,", "fly!"},          {"YO-HO!", "DOWNHILL WE GO"},         {"Winter is", "your friend"},
        {"BRAVO!", "YOU'RE ON FIRE"},     {"Sochi is", "calling you"},          {"HEY HEY!", "MIND THE BARRELS"},
        {"Skis on,", "fears off"},        {"WAHOO!", "FEEL THE SPEED"},         {"Go far,", "go bold"},
        {"OLE!", "COLOMBIA AHEAD"},       {"The finish", "is just the start"},
    };
    return m;
}

// Filled by position: fb first, then tw, so the order must follow the struct.
UrlConfig buildUrlConfig() { return {"https://www.facebook.com/skibrekgame", "https://twitter.com/skibrekgame"}; }
