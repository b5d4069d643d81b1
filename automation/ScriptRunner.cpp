#include "automation/ScriptRunner.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

#include "automation/TouchGesture.h"
#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/TextBox.h"
#include "game/AchTracker.h"
#include "game/DialogController.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Hud.h"
#include "game/Menu.h"
#include "game/Parallax.h"
#include "game/PhotoMode.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/dialogs/Dialog.h"
#include "game/objects/GameObject.h"
#include "game/skeletons/Chaser.h"
#include "services/AudioService.h"
#include "services/TouchInputService.h"
#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "touches/Touch.h"
#include "touches/TouchController.h"

namespace {
constexpr long long DEFAULT_UNTIL_FRAMES = 3600;
// Bounds of what a script may ask: a count of a billion frames is about six simulated months.
constexpr long long MAX_COUNT = 1'000'000'000;
constexpr size_t MAX_LINE = 4096;
constexpr size_t QUOTED_CHARS = 80;

std::vector<std::string> words(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Any finite decimal or hexadecimal number, subnormal ones included.
bool number(const std::string& s, double& out) {
    // Unlike stod, strtod returns a subnormal result (flagged only in errno); an overflow is infinite.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool numbers(const std::vector<std::string>& w, size_t from, size_t count, std::vector<double>& out) {
    if (w.size() < from + count) return false;
    out.clear();
    for (size_t i = from; i < from + count; ++i) {
        double v;
        if (!number(w[i], v)) return false;
        out.push_back(v);
    }
    return true;
}

// A whole number within [low, high]; written as any number that is one ("1e3" is 1000).
bool integer(const std::string& s, long long low, long long high, long long& out) {
    double v;
    if (!number(s, v) || v != std::floor(v) || v < static_cast<double>(low) || v > static_cast<double>(high))
        return false;
    out = static_cast<long long>(v);
    return true;
}

bool optionalCount(const std::vector<std::string>& w, size_t at, long long fallback, long long& out) {
    out = fallback;
    if (w.size() <= at) return true;
    return integer(w[at], 0, MAX_COUNT, out);
}

// The most words each command takes after its name, with its usage.
struct Form {
    const char* command;
    size_t maxArgs;
    const char* usage;
};
constexpr Form FORMS[] = {
    {"frames", 1, "frames N"},
    {"frames-undrawn", 1, "frames-undrawn N"},
    {"until", 2, "until MODE [N]"},
    {"until-dialog", 2, "until-dialog CLASS|none [N]"},
    {"down", 3, "down ID X Y"},
    {"move", 3, "move ID X Y"},
    {"up", 3, "up ID X Y"},
    {"cancel", 3, "cancel ID X Y"},
    {"mouse", 3, "mouse down|move|up X Y"},
    {"tap", 2, "tap X Y"},
    {"swipe", 5, "swipe X1 Y1 X2 Y2 [N]"},
    {"tap-slot", 2, "tap-slot SLOT [N]"},
    {"tap-object", 1, "tap-object TYPE"},
    {"swipe-object", 2, "swipe-object TYPE DIR"},
    {"switch-mode", 2, "switch-mode MODE [force]"},
    {"back", 0, "back"},
    {"session-start", 0, "session-start"},
    {"dump", 0, "dump"},
    {"screenshot", 1, "screenshot FILE"},
    {"photo", 0, "photo"},
    {"photo-save", 0, "photo-save"},
};

// The start of a text for a message: a long or binary line must not flood the console.
std::string shortened(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size() && i < QUOTED_CHARS; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return text.size() > QUOTED_CHARS ? out + "..." : out;
}

// Reads one line of at most MAX_LINE characters; the rest of a longer one is skipped. A read
// that fails (a folder, an I/O error) leaves the reason and the stream bad.
bool readLine(std::istream& in, std::string& line, bool& tooLong, std::string& failure) {
    line.clear();
    tooLong = false;
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (;;) {
        int c;
        try {
            c = buf->sbumpc();
        } catch (const std::ios_base::failure& e) {
            failure = e.code().message();
            in.setstate(std::ios::badbit);
            return false;
        }
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        if (line.size() < MAX_LINE)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
}
}  // namespace

// The dump lists the sounds played since the one before, so they are recorded while a script runs.
ScriptRunner::ScriptRunner(Game& game, std::ostream& out) : _game(game), _out(out) {
    audioService().recordPlayedSounds(true);
}

ScriptRunner::~ScriptRunner() {
    if (AudioService::exists()) audioService().recordPlayedSounds(false);
}

bool ScriptRunner::_frames(long long n) {
    for (long long i = 0; i < n; ++i)
        if (!_game.frame()) return false;
    return true;
}

void ScriptRunner::_gesture(TouchGesture gesture) {
    while (gesture.step(_game.touches())) _game.frame();
}

std::shared_ptr<GameObject> ScriptRunner::_visibleObject(const std::string& type) const {
    World* world = _game.controller().world();
    if (!world) return nullptr;
    std::shared_ptr<GameObject> first;
    double firstX = 0;
    for (const auto& parallax : world->parallaxes) {
        if (!parallax->layer) continue;
        for (const auto& object : parallax->objects) {
            if (object->type != type || !object->active || !TouchGesture::touchPoint(*object)) continue;
            double x = TouchGesture::anchorOnScreen(*object).x;
            if (!first || x < firstX) {
                first = object;
                firstX = x;
            }
        }
    }
    return first;
}

std::vector<engine::Vec2> ScriptRunner::_slotPoints(const std::string& slot) const {
    auto& gc = _game.controller();
    if (Dialog* dialog = gc.dialogController()->currentDialog()) return dialog->slotCentres(slot);
    Menu* menu = gc.menu();
    if (gc.currentDialogClass() || gc.mode() != "menu" || !menu) return {};
    auto centre = menu->slotCentre(slot);
    return centre ? std::vector<engine::Vec2>{*centre} : std::vector<engine::Vec2>{};
}

void ScriptRunner::_touch(int type, int id, double x, double y) {
    _game.touches().onTouch(type, id, {x, y}, 1);
    _game.frame();
}

bool ScriptRunner::run(std::istream& in, bool interactive, std::string& error) {
    std::string line, failure;
    bool tooLong = false;
    for (long long number = 1; readLine(in, line, tooLong, failure); ++number) {
        auto where = [&] { return " (line " + std::to_string(number) + ": \"" + shortened(line) + "\")"; };
        if (tooLong) {
            error = "line too long: more than " + std::to_string(MAX_LINE) + " characters" + where();
            return false;
        }
        if (!runLine(line, error)) {
            error += where();
            return false;
        }
        if (interactive) _out.flush();
    }
    if (in.bad()) {
        error = "cannot read the script: " + (failure.empty() ? std::string("read error") : failure);
        return false;
    }
    return true;
}

bool ScriptRunner::runLine(const std::string& line, std::string& error) {
    auto w = words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    std::vector<double> n;
    auto usage = [&](const std::string& form) {
        error = "usage: " + form;
        return false;
    };
    for (const Form& form : FORMS)
        if (cmd == form.command && w.size() - 1 > form.maxArgs) return usage(form.usage);

    if (cmd == "frames") {
        long long count;
        if (w.size() < 2 || !integer(w[1], 0, MAX_COUNT, count)) return usage("frames N");
        _frames(count);
        return true;
    }
    if (cmd == "frames-undrawn") {
        long long count;
        if (w.size() < 2 || !integer(w[1], 0, MAX_COUNT, count)) return usage("frames-undrawn N");
        auto& engine = _game.engine();
        engine.setDrawFrames(false);
        _frames(count);
        engine.setDrawFrames(true);
        return true;
    }
    if (cmd == "until") {
        long long limit;
        if (w.size() < 2 || !optionalCount(w, 2, DEFAULT_UNTIL_FRAMES, limit)) return usage("until MODE [N]");
        for (long long i = 0; i <= limit; ++i) {
            if (_game.controller().mode() == w[1]) return true;
            if (i < limit) _game.frame();
        }
        error = "until " + w[1] + ": mode is still " + _game.controller().mode().value_or("none") + " after " +
                std::to_string(limit) + " frames";
        return false;
    }
    if (cmd == "until-dialog") {
        long long limit;
        if (w.size() < 2 || !optionalCount(w, 2, DEFAULT_UNTIL_FRAMES, limit))
            return usage("until-dialog CLASS|none [N]");
        auto reached = [&] {
            auto current = _game.controller().currentDialogClass();
            return w[1] == "none" ? !current : current == w[1];
        };
        for (long long i = 0; i <= limit; ++i) {
            if (reached()) return true;
            if (i < limit) _game.frame();
        }
        error = "until-dialog " + w[1] + ": the dialog is still " +
                _game.controller().currentDialogClass().value_or("none") + " after " + std::to_string(limit) +
                " frames";
        return false;
    }
    static const std::set<std::string> INPUT = {
        "down",     "move",       "up",           "cancel",      "mouse", "tap",           "swipe",
        "tap-slot", "tap-object", "swipe-object", "switch-mode", "back",  "session-start", "photo"};
    if (_game.replaying() && INPUT.count(cmd)) {
        error = cmd + ": refused while a replay plays";
        return false;
    }
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "cancel") {
        long long id;
        if (!numbers(w, 1, 3, n) || !integer(w[1], INT_MIN, INT_MAX, id)) return usage(cmd + " ID X Y");
        int type = cmd == "down"   ? Touch::TOUCH_DOWN
                   : cmd == "move" ? Touch::TOUCH_MOVE
                   : cmd == "up"   ? Touch::TOUCH_UP
                                   : Touch::TOUCH_CANCEL;
        _touch(type, static_cast<int>(id), n[1], n[2]);
        return true;
    }
    if (cmd == "mouse") {
        if (w.size() < 2 || !numbers(w, 2, 2, n)) return usage("mouse down|move|up X Y");
        auto& input = TouchInputService::get();
        if (w[1] == "down" || w[1] == "up")
            input.onMouseButton(w[1] == "down", {n[0], n[1]});
        else if (w[1] == "move")
            input.onMouseMove({n[0], n[1]});
        else
            return usage("mouse down|move|up X Y");
        _game.frame();
        return true;
    }
    if (cmd == "tap") {
        if (!numbers(w, 1, 2, n)) return usage("tap X Y");
        _touch(Touch::TOUCH_DOWN, 1, n[0], n[1]);
        _touch(Touch::TOUCH_UP, 1, n[0], n[1]);
        return true;
    }
    if (cmd == "swipe") {
        long long steps;
        if (!numbers(w, 1, 4, n) || !optionalCount(w, 5, 6, steps) || steps < 1) return usage("swipe X1 Y1 X2 Y2 [N]");
        _touch(Touch::TOUCH_DOWN, 1, n[0], n[1]);
        for (long long i = 1; i <= steps; ++i) {
            double t = static_cast<double>(i) / steps;
            _touch(Touch::TOUCH_MOVE, 1, n[0] + t * (n[2] - n[0]), n[1] + t * (n[3] - n[1]));
        }
        _touch(Touch::TOUCH_UP, 1, n[2], n[3]);
        return true;
    }
    if (cmd == "tap-slot") {
        long long nth;
        if (w.size() < 2 || !optionalCount(w, 2, 1, nth) || nth < 1) return usage("tap-slot SLOT [N]");
        auto points = _slotPoints(w[1]);
        if (static_cast<long long>(points.size()) < nth) {
            error = "tap-slot " + w[1] + ": no dialog or menu shows that slot";
            return false;
        }
        engine::Vec2 at = points[nth - 1];
        _touch(Touch::TOUCH_DOWN, 1, at.x, at.y);
        _touch(Touch::TOUCH_UP, 1, at.x, at.y);
        return true;
    }
    if (cmd == "tap-object" || cmd == "swipe-object") {
        if (w.size() < (cmd == "tap-object" ? 2u : 3u))
            return usage(cmd == "tap-object" ? "tap-object TYPE" : "swipe-object TYPE DIR");
        auto object = _visibleObject(w[1]);
        auto point = object ? TouchGesture::touchPoint(*object) : std::nullopt;
        if (!point) {
            error = cmd + " " + w[1] + ": no active object of that kind on screen";
            return false;
        }
        if (cmd == "tap-object") {
            _gesture(TouchGesture::tap(object, 1, *point));
            return true;
        }
        auto dir = TouchGesture::direction(w[2]);
        if (!dir) return usage("swipe-object TYPE left|right|up|down");
        // Twice the length that clears it, begun before the object as a player's flick is: only
        // moves over its pictures count, so the one move lands on the point, a frame in, already
        // past that length (a swipe centred on the thin arm of a barrier counts only beyond it).
        double clears = config.size.unpack(object->settings.distance.value_or(0));
        _gesture(TouchGesture::swipe(object, 1, *point - *dir * (2 * clears), *point, 1));
        return true;
    }
    if (cmd == "switch-mode") {
        if (w.size() < 2 || (w.size() > 2 && w[2] != "force")) return usage("switch-mode MODE [force]");
        InputEvent event;
        event.kind = InputEvent::Kind::SWITCH_MODE;
        event.mode = w[1];
        event.force = w.size() > 2;
        _game.input(event);
        return true;
    }
    if (cmd == "back") {
        InputEvent event;
        event.kind = InputEvent::Kind::BACK;
        bool handled = _game.input(event);
        _out << engine::Json{{"back", handled}}.dump() << std::endl;
        return true;
    }
    if (cmd == "session-start") {
        InputEvent event;
        event.kind = InputEvent::Kind::SESSION_START;
        _game.input(event);
        return true;
    }
    if (cmd == "photo") {
        if (!_game.photoMode().enter()) {
            error = "photo: no run shows";
            return false;
        }
        return true;
    }
    if (cmd == "photo-save") {
        std::string path = _game.photoMode().save();
        if (path.empty()) {
            error = "photo-save: the picture could not be written (it needs a renderer)";
            return false;
        }
        _out << engine::Json{{"photo", path}}.dump() << std::endl;
        return true;
    }
    if (cmd == "dump") {
        // Names can hold any bytes a script gave them: ones that are no UTF-8 are replaced.
        _out << dump().dump(-1, ' ', false, engine::Json::error_handler_t::replace) << std::endl;
        return true;
    }
    if (cmd == "screenshot") {
        if (w.size() < 2) return usage("screenshot FILE");
        if (!_game.engine().platform().rendering()) {
            error = "screenshot: no renderer (run with --headless --render offscreen, or in a window)";
            return false;
        }
        if (!_game.engine().screenshot(w[1])) {
            error = "screenshot: cannot write " + w[1];
            return false;
        }
        return true;
    }
    error = "unknown command: " + shortened(cmd);
    return false;
}

namespace {
// The obstacles, coins and pickups of the gameplay layer from the left screen edge to one
// screen ahead of the right one; the objects still waiting to be built are built first, so
// the list does not depend on how far the building has got.
engine::Json objectsAhead(World& world) {
    engine::Json list = engine::Json::array();
    for (const auto& parallax : world.parallaxes) {
        if (!parallax->layer || !parallax->settings->show_swipe) continue;
        parallax->buildAllPending();
        for (const auto& object : parallax->objects) {
            engine::Vec2 at = TouchGesture::anchorOnScreen(*object);
            if (at.x < 0 || at.x >= 2 * SCREEN_WIDTH) continue;
            list.push_back({{"type", object->type},
                            {"class", object->settings.class_},
                            {"x", at.x},
                            {"y", at.y},
                            {"active", object->active},
                            {"running", object->running}});
        }
    }
    return list;
}
engine::Json skierState(const Skier* skier) {
    using engine::Json;
    if (!skier)
        return {{"lives", nullptr},   {"max_lives", nullptr},       {"godmode", nullptr}, {"ffwd", nullptr},
                {"chasers", nullptr}, {"chasers_visible", nullptr}, {"hat", nullptr},     {"medal", nullptr}};
    Json chasers = Json::array();
    for (const auto& chaser : skier->chasers) chasers.push_back(chaser->kind);
    return {{"lives", skier->lives},
            {"max_lives", skier->maxLives()},
            {"godmode", skier->godmode},
            {"ffwd", skier->ffwdMode},
            {"chasers", chasers},
            {"chasers_visible", skier->chasersVisible},
            {"hat", skier->hat ? Json(*skier->hat) : Json(nullptr)},
            {"medal", skier->medal ? Json(*skier->medal) : Json(nullptr)},
            {"chaser_kinds", skier->chaserTypes},
            {"coach", skier->coachVisible},
            {"magnet", skier->magnetObject != nullptr}};
}

engine::Json hudState(const Hud* hud) {
    using engine::Json;
    if (!hud)
        return {{"visible", nullptr}, {"distance_text", nullptr}, {"best_text", nullptr},
                {"hearts", nullptr},  {"have_medals", nullptr},   {"notification", nullptr}};
    auto text = [hud](const std::string& key) {
        return static_cast<const engine::TextBox&>(*hud->gameHud.at(key).prop).string();
    };
    Json hearts = Json::array();
    for (int i = 1; i <= 4; ++i) {
        const auto& heart = *hud->gameHud.at("life_heart_" + std::to_string(i)).prop;
        hearts.push_back(heart.visible() ? heart.scl().x : 0.0);
    }
    return {{"visible", hud->gameHudVisible},
            {"distance_text", text("distance_box")},
            {"best_text", text("best_box")},
            {"hearts", hearts},
            {"have_medals", Json(std::vector<std::string>(hud->haveMedals.begin(), hud->haveMedals.end()))},
            {"notification", hud->notificationActive},
            {"progress", hud->gameHud.at("bar_body").prop->scl().x}};
}
}  // namespace

engine::Json ScriptRunner::dump(bool withSounds) {
    using engine::Json;
    auto& gc = _game.controller();
    World* world = gc.world();
    Skier* skier = gc.skier();
    Player* player = gc.player();
    Json j;
    j["frame"] = _game.engine().clock.frame();
    j["mode"] = gc.mode() ? Json(*gc.mode()) : Json(nullptr);
    auto dialog = gc.currentDialogClass();
    j["dialog"] = dialog ? Json(*dialog) : Json(nullptr);
    j["dialog_stack"] = gc.dialogController()->queue().size();
    j["distance"] = gc.distance();
    j["meters"] = gc.distanceInMeters();
    j["speed"] = gc.lastSpeed();
    j["stopped"] = gc.stopped();
    j["env"] = world ? Json(world->env) : Json(nullptr);
    j["in_airport"] = world ? Json(world->inAirport) : Json(nullptr);
    j["balance"] = player ? Json(player->getCoinBalance()) : Json(nullptr);
    auto best = player ? player->getNumber("best_meters") : std::nullopt;
    j["best_meters"] = best ? Json(*best) : Json(nullptr);
    j["upgrades"] = player ? Json(player->getUpgrades()) : Json(nullptr);
    j["ftue_seen"] = player ? Json(player->getFtue()) : Json(nullptr);
    const TutorialTouchReceiver* tutorial = gc.touchRoute().tutorial;
    auto ftueClass = tutorial ? tutorial->ftueClass() : std::nullopt;
    j["ftue"] = {{"displayed", tutorial ? Json(tutorial->displayed()) : Json(nullptr)},
                 {"class", ftueClass ? Json(*ftueClass) : Json(nullptr)}};
    j["skier"] = skierState(skier);
    Json destroyed = Json::object();
    for (const auto& [name, count] : gc.destroyed()) destroyed[name] = count;
    Json run = {{"failures", nullptr},    {"collected_coins", nullptr}, {"powerups", nullptr},
                {"destroyed", destroyed}, {"magnet", nullptr},          {"fast_forward_to", nullptr}};
    if (world) {
        Json powerups = Json::array();
        for (const auto& p : world->powerups) powerups.push_back(p.handle);
        run["failures"] = world->failures;
        run["collected_coins"] = world->collectedCoins;
        run["powerups"] = powerups;
        run["magnet"] = world->magnetEnabled();
        run["fast_forward_to"] = world->fastForwardTo;
    }
    j["run"] = run;
    j["hud"] = hudState(gc.hud());
    Json texts = Json::object();
    if (Dialog* current = gc.dialogController()->currentDialog(); current && current->skeleton)
        for (const auto& [tag, box] : current->skeleton->textboxes) texts[tag] = box->string();
    j["texts"] = texts;
    Dialog* shown = gc.dialogController()->currentDialog();
    bool animating = shown && shown->animationState && shown->animationState->current;
    j["dialog_animation"] = animating ? Json(shown->animationState->current->name) : Json(nullptr);
    j["objects"] = world ? objectsAhead(*world) : Json::array();
    Json achievements = nullptr;
    if (AchTracker* tracker = gc.achTracker()) {
        achievements = Json::object();
        for (const auto& [id, percent] : tracker->percentages()) achievements[id] = percent;
    }
    j["achievements"] = achievements;
    if (withSounds) j["sounds"] = audioService().takePlayedSounds();
    auto music = audioService().currentMusicKey();
    j["music"] = music ? Json(*music) : Json(nullptr);
    j["ticks"] = {{"tick", gc.tickCount()},
                  {"rare", gc.tickRareCount()},
                  {"medium_rare", gc.tickMediumRareCount()},
                  {"extra_rare", gc.tickExtraRareCount()}};
    j["render_layers"] = gc.renderTable().size();
    j["switches"] = {{"sounds", config.audio.sounds_on}, {"music", config.audio.music_on}};
    j["photo_mode"] = _game.photoMode().active();
    j["menu"] = gc.menu() ? Json{{"visible", gc.menu()->visible()}} : Json(nullptr);
    return j;
}
