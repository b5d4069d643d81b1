/*
 * Builds the settings of the nine dialog screens and lets callers walk them or find one by its
 * skeleton path. Each record starts as the result of a small helper that sets skeleton, scale,
 * offset and animations, and is then extended in place with texts, sounds and touch groups. The
 * helper returns a whole new record, so its assignment has to come before any other field is set.
 * Lookups return pointers into the configuration object itself, so they last no longer than that
 * object.
 */
#include "config/DialogsConfig.h"

namespace {

// Fields not passed in keep their defaults: no sounds, no overlap, no priority and no touch
// groups.
DialogSettings screen(std::string spine, double scale, engine::Vec2 offset,
                      std::map<std::string, std::string> animations) {
    DialogSettings d;
    d.spine = std::move(spine);
    d.scale = scale;
    d.offset = offset;
    d.animations = std::move(animations);
    return d;
}

// A round home or close button: it lights up and grows with its icon.
HighlightGroup homeButton(const std::string& button, const std::string& icon) {
    // For "button_home" and "icon_home" the first slot takes the touch, "button_home_ad" lights
    // up, and all three slots grow.
    return {{button}, {button + "_ad"}, {button, button + "_ad", icon}};
}

// The empty third list means the button lights up without growing.
HighlightGroup plainButton(const std::string& button) { return {{button}, {button + "_ad"}, {}}; }

// Assigns the offsets and the highlighting list outright, so anything put there earlier is lost.
void startScreen(DialogSettings& d) {
    d.offsets = {{"GO", {20, -6}},
                 {"UPGRADES", {50, -4}},
                 {"AMOUNT_UPGRADES", {1, -4}},
                 {"START_YOUR_TRIP", {70, -2}},
                 {"GRAB_POWERUP", {125, 0}},
                 {"YOU_HAVE", {-23, 0}},
                 {"SCORE", {-8, 0}},
                 {"POWERUP_1_INFO", {22, 0}},
                 {"POWERUP_1_INFO_1", {12, 0}},
                 {"POWERUP_2_INFO", {22, 0}},
                 {"POWERUP_2_INFO_1", {20, 0}},
                 {"POWERUP_3_INFO", {20, 0}},
                 {"POWERUP_3_INFO_1", {8, 0}},
                 {"PRICE_1", {0, -5}},
                 {"PRICE_2", {0, -5}},
                 {"PRICE_3", {0, -5}}};
    d.sounds.open = "open_window";
    // These three groups take indices 0 to 2; the loop below appends the powerups at 3 to 5.
    d.highlighting = {plainButton("button_go"), plainButton("button_upgrade"), homeButton("button_home", "icon_home")};
    // The powerup's icon slot name carries a blank: "powerup _icon_1".
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        // For i = 2, "button_plus_2" and "powerup _icon_2" both take the touch, nothing lights up,
        // and "button_plus_2" and "icon-plus_2" grow. The powerup's own icon keeps its size.
        d.highlighting.push_back(
            {{"button_plus_" + n, "powerup _icon_" + n}, {}, {"button_plus_" + n, "icon-plus_" + n}});
    }
}

}  // namespace

// A screen added to the record but not to the list fails here.
static_assert(sizeof(DialogsConfig) == sizeof(DialogGlobals) + std::tuple_size_v<decltype(DialogsConfig{}.screens())> *
                                                                   sizeof(DialogSettings),
              "screens() lists every screen's settings");

// The array size appears here and in the header. Raising it without adding an address leaves a
// null entry at the end, which still passes the size check above and which screenOf would
// dereference.
std::array<const DialogSettings*, 9> DialogsConfig::screens() const {
    return {&start_screen, &upgrades_screen, &upgrade_line,   &energy_screen, &pause_screen,
            &win_screen,   &content_screen,  &charity_screen, &credits_screen};
}

// Compares the full path, folder included, so "win_screen.json" alone finds nothing. If two
// screens shared a skeleton, the earlier one in screens() would be returned.
const DialogSettings* DialogsConfig::screenOf(const std::string& spine) const {
    for (const DialogSettings* s : screens())
        if (s->spine == spine) return s;
    return nullptr;
}

DialogsConfig buildDialogsConfig() {
    DialogsConfig c;
    // Values are positional: highlight alpha, highlight duration, unhighlight delay, unhighlight
    // duration, zoom factor. All are doubles, so reordering the struct's fields would shift them
    // without a compile error.
    c.global = {0.5, 0.2, 1, 0.2, 1.2};

    auto& start = c.start_screen;
    start = screen("spine/level_start/level_start.json", 2.3, {0, 0}, {{"assemble", "animation"}, {"idle", "idle"}});
    startScreen(start);

    auto& upgrades = c.upgrades_screen;
    upgrades = screen("spine/upgrades_screen/upgrades_panel.json", 2.4, {-1200, 0},
                      {{"assemble", "animation"}, {"idle", "idle"}});
    // With 0.1 the third line enters 0.2 seconds after the first.
    upgrades.line_delay = 0.1;
    upgrades.overlap = true;
    upgrades.priority = 100;
    upgrades.strings = {{"TITLE", "UPGRADES"}};
    upgrades.offsets = {{"TITLE", {20, -7}}};
    upgrades.text_size = {{"TITLE", 80}};
    upgrades.sounds = {"open_window", "close_window"};
    // The close button uses the slot name "button_home"; what differs from a home button is the
    // icon slot.
    upgrades.highlighting = {homeButton("button_home", "icon_close")};

    auto& line = c.upgrade_line;
    line = screen("spine/upgrades_screen/upgrade_1.json", 2.4, {0, 0}, {{"assemble", "animation"}, {"idle", "idle"}});
    line.priority = 200;
    // Rows are spaced by this value, so the third row lies 466 design units from the first.
    line.height = 233;
    // Text tags are plain map keys. A tag spelled differently is simply another entry, and nothing
    // here reports it, so the spelling has to stay the same wherever a tag is used.
    line.offsets = {{"UPDATE_DISCRIPTION_1", {-2, 0}}, {"PRICE", {5, 0}}};
    line.text_size = {{"UPDATE_DISCRIPTION_1", 35}};

    auto& energy = c.energy_screen;
    energy =
        screen("spine/energy_screen/energy_screen.json", 2.8, {0, 840}, {{"assemble", "appear"}, {"idle", "idle"}});
    // INFO_1 and INFO_2 are two halves of one message, so they are reworded together.
    energy.strings = {{"BUY", "GET BAR"},
                      {"FINISH", "FINISH"},
                      {"INFO_1", "YOU ARE TOO TIRED. GET AN"},
                      {"INFO_2", "ENERGY BAR TO GET BACK ON TRACK!"}};
    energy.offsets = {
        {"FINISH", {30, -5}}, {"BUY", {35, -5}}, {"PRISE", {0, -5}}, {"INFO_1", {111, -5}}, {"INFO_2", {90, -5}}};
    energy.highlighting = {plainButton("button_finish"), plainButton("button_buy")};

    auto& pause = c.pause_screen;
    pause = screen("spine/pause_screen/paused_screen.json", 2.4, {0, 0},
                   {{"assemble", "animation"}, {"disappear", "disappear"}, {"idle", "idle"}});
    // CONTINUE_2 and CONTINUE_3 form one sentence, joined by an ellipsis at the break. The
    // ellipsis is written as an escape, which keeps the source plain ASCII.
    pause.strings = {{"CONTINUE", "CONTINUE"},
                     {"CONTINUE_1", "RACE IS ON HOLD"},
                     {"CONTINUE_2", "PLEASE HIT CONTINUE TO\u2026"},
                     {"CONTINUE_3", "\u2026 CONTINUE"},
                     {"TITLE", "PAUSED"}};
    pause.offsets = {{"TITLE", {40, -5}},
                     {"CONTINUE_1", {80, 0}},
                     {"CONTINUE_2", {0, 0}},
                     {"CONTINUE_3", {0, 0}},
                     {"CONTINUE", {49, -5}}};
    pause.sounds = {"open_window", "close_window"};
    // The helper derives the highlight slot from the name it gets, here "batton_home_ad", so the
    // spelling of the first argument decides both slots.
    pause.highlighting = {homeButton("batton_home", "icon_home"), plainButton("button_continue")};

    auto& win = c.win_screen;
    win = screen("spine/win_screen/win_screen.json", 2.4, {0, 0}, {{"assemble", "animation"}});
    win.offsets = {{"GO", {20, -6}}};
    win.sounds.open = "open_window";
    // Written out because homeButton would also make "button_home_ad" grow; here that slot lights
    // up but keeps its size.
    win.highlighting = {plainButton("button_go"), {{"button_home"}, {"button_home_ad"}, {"button_home", "icon_home"}}};

    auto& content = c.content_screen;
    // Opening 1 plays the same animation as plain "assemble", while 2 and 3 play their own. The
    // three closings share one animation, and there is no unnumbered "disappear" key to look up.
    content = screen("spine/content_screen/content_pages.json", 2.6, {-1300, 0},
                     {{"assemble", "appear"},
                      {"assemble1", "appear"},
                      {"assemble2", "page_1_down"},
                      {"assemble3", "page_2_down"},
                      {"disappear1", "disappear"},
                      {"disappear2", "disappear"},
                      {"disappear3", "disappear"}});
    content.strings = {{"TAP_TO_CONTINUE", "TAP TO CONTINUE"}};
    // These are complete slot names with prefix and suffix, unlike the bare tags used as keys in
    // strings.
    content.ignoreText = {"_text-TITLE-cc",     "_text-WHO_BREK-rc", "_text-PAGE_1_1-lt", "_text-PAGE_2_1-lt",
                          "_text-PAGE_3_1-lt2", "_text-PAGE_1_2-lt", "_text-PAGE_2_2-lt", "_text-PAGE_3_2-lt2"};
    // The paginator's highlight slot ends in "_a" and not "_ad", so plainButton cannot build this
    // group.
    content.highlighting = {homeButton("button_home", "icon_home"), {{"paginator"}, {"paginator_a"}, {}}};
    content.sounds = {"open_window", "close_window"};

    auto& charity = c.charity_screen;
    charity = screen("spine/charity_screen/charity.json", 2.6, {-1300, 0},
                     {{"assemble", "appear"}, {"disappear", "disappear"}});
    charity.ignoreText = {"_text-EARNINGS-rc", "_text-GAME-rc", "_text-PAGE_1-lt", "_text-TITLE-cc"};
    charity.highlighting = {homeButton("button_home", "icon_home")};
    charity.sounds = {"open_window", "close_window"};

    // No touch groups, sounds or idle animation are set, so the record lists no tappable slot.
    c.credits_screen = screen("spine/credits_screen/credits.json", 1.35, {0, 0}, {{"assemble", "animation"}});
    return c;
}
