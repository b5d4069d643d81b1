/*
 * Runs script lines against a live game and reports the game's state as JSON. run() reads a stream
 * line by line and passes each to runLine(), which splits it into words, looks the command up in
 * the table, checks the line and calls the command's handler. The private helpers step frames,
 * send touches and find targets through the Game reference. A failing line ends the run, and its
 * reason travels back through the error string, to which run() adds the line number and text.
 * dump() gathers its values from the controller, the world and the services, and copes with a
 * world, skier, player or HUD that does not exist.
 */
#include "automation/ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "automation/ScriptCommands.h"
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
#include "game/RunRules.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/dialogs/Dialog.h"
#include "game/objects/GameObject.h"
#include "game/skeletons/Chaser.h"
#include "services/AudioService.h"
#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "touches/TouchController.h"

namespace {
constexpr size_t MAX_LINE = 4096;
constexpr size_t QUOTED_CHARS = 80;

// Words are split at whitespace with no quoting, so a word cannot hold a space, and the "\r" of a
// Windows line end disappears.
std::vector<std::string> words(const std::string& line) {
    // A "#" cuts the line even inside a word: "tap a#b" leaves "tap" and "a". Without one, find()
    // gives npos and substr() keeps the whole line.
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The start of a text for a message: a long or binary line must not flood the console.
std::string shortened(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size() && i < QUOTED_CHARS; ++i) {
        // Where char is signed, a byte above 0x7f would be negative and pass the test for control
        // characters. As unsigned it is copied unchanged.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            // An escape takes four characters and the closing null, so a tab becomes \x09.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    // The limit counts characters of the text, not of the result: 80 escaped ones give 320. A text
    // of exactly 80 gets no dots.
    return text.size() > QUOTED_CHARS ? out + "..." : out;
}

// Reads one line of at most MAX_LINE characters; the rest of a longer one is skipped. A read
// that fails (a folder, an I/O error) leaves the reason and the stream bad.
bool readLine(std::istream& in, std::string& line, bool& tooLong, std::string& failure) {
    line.clear();
    tooLong = false;
    // Reading from the buffer keeps the exception's message. The stream's own extraction would
    // catch the exception and leave just the bad bit. In return, this function has to set the eof
    // and bad bits itself.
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
            // A last line without a newline still counts as a line. With nothing read before the
            // end, the result is false and the caller's loop stops.
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // A line of exactly 4096 characters passes and the next character sets tooLong. Reading
        // goes on to the newline without storing more, so memory stays bounded.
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
    // The audio service may be gone before the runner at shutdown, so its existence is tested
    // before it is used.
    if (AudioService::exists()) audioService().recordPlayedSounds(false);
}

// Stops at the first frame that returns false and passes that on. Zero or a negative count runs no
// frame and succeeds.
bool ScriptRunner::_frames(long long n) {
    for (long long i = 0; i < n; ++i)
        if (!_game.frame()) return false;
    return true;
}

void ScriptRunner::_gesture(TouchGesture gesture) {
    while (gesture.step(_game.touches())) _game.frame();
}

// Compares anchors, not touch points: of two reachable objects with anchors at 300 and 700, the
// one at 300 wins. On a tie the one visited first stays, as the comparison is strict. Null means
// no world or no match.
std::shared_ptr<GameObject> ScriptRunner::_visibleObject(const std::string& type) const {
    World* world = _game.controller().world();
    if (!world) return nullptr;
    std::shared_ptr<GameObject> first;
    double firstX = 0;
    world->visitObjects([&](const Parallax& parallax, const std::shared_ptr<GameObject>& object) {
        // touchPoint() stands last because it sorts props and tests hits, so it runs just for
        // active objects of the right type.
        if (!parallax.layer || object->type != type || !object->active || !TouchGesture::touchPoint(*object)) return;
        double x = TouchGesture::anchorOnScreen(*object).x;
        if (!first || x < firstX) {
            first = object;
            firstX = x;
        }
    });
    return first;
}

std::vector<engine::Vec2> ScriptRunner::_slotPoints(const std::string& slot) const {
    auto& gc = _game.controller();
    // An open dialog decides alone: if it lacks the slot, the menu behind it is not tried.
    if (Dialog* dialog = gc.dialogController()->currentDialog()) return dialog->slotCentres(slot);
    Menu* menu = gc.menu();
    // The menu answers only in "menu" mode with no dialog class set, even if that dialog has no
    // object yet. An empty mode also differs from "menu" and gives no points.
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
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // script.
    for (long long number = 1; readLine(in, line, tooLong, failure); ++number) {
        // Captures by reference, so it quotes the line and number current when it is called.
        auto where = [&] { return " (line " + std::to_string(number) + ": \"" + shortened(line) + "\")"; };
        if (tooLong) {
            error = "line too long: more than " + std::to_string(MAX_LINE) + " characters" + where();
            return false;
        }
        if (!runLine(line, error)) {
            error += where();
            return false;
        }
        // Whoever types or pipes the commands gets the answer before having to send the next line.
        if (interactive) _out.flush();
    }
    // The loop ends the same way at the end of the input and on a read error. The bad bit tells
    // them apart, so a script cut short does not pass as finished.
    if (in.bad()) {
        error = "cannot read the script: " + (failure.empty() ? std::string("read error") : failure);
        return false;
    }
    return true;
}

// Names must match exactly, case included. The pointer leads into the table itself, so it is valid
// as long as the table is.
const script::Command* ScriptRunner::_command(const std::string& name) {
    for (const script::Command& command : _commands())
        if (command.name() == name) return &command;
    return nullptr;
}

// A word too many is a usage even while a replay plays; a replay refuses input before its
// words are read.
bool ScriptRunner::runLine(const std::string& line, std::string& error) {
    auto w = words(line);
    // Nothing to do is a success. The return also guarantees w[0] below and keeps w.size() - 1
    // from wrapping around.
    if (w.empty()) return true;
    const script::Command* command = _command(w[0]);
    if (!command) return script::fail(error, "unknown command: " + shortened(w[0]));
    // With two parameters, a line of four words gives 4 - 1 = 3 > 2 and is refused. Too few words
    // are left to readArgs().
    if (w.size() - 1 > command->params.size()) return script::usage(error, command->usage);
    if (command->feeds == script::INPUT && _game.replaying())
        return script::fail(error, w[0] + ": refused while a replay plays");
    script::Args args;
    // Handlers fetch their words by position without a bounds check, so they must not run unless
    // this succeeded.
    if (!script::readArgs(command->params, w, args)) return script::usage(error, command->usage);
    return command->run(*this, args, error);
}

// Copies the texts out of the table, so callers need not know the Command type, which the header
// just declares.
std::vector<ScriptRunner::Usage> ScriptRunner::usages() {
    std::vector<Usage> list;
    for (const script::Command& command : _commands()) list.push_back({command.usage, command.effect});
    return list;
}

std::string ScriptRunner::help() {
    size_t width = 0;
    // The longest usage sets the column. If it has 10 characters, one of 4 is followed by 12 - 4 =
    // 8 spaces, and the subtraction cannot go below zero.
    for (const Usage& u : usages()) width = std::max(width, u.words.size());
    std::string text = "Script commands (--script), one a line (# starts a comment):\n";
    for (const Usage& u : usages())
        text += "  " + u.words + std::string(width + 2 - u.words.size(), ' ') + u.effect + "\n";
    return text;
}

namespace {
// The obstacles, coins and pickups of the gameplay layer from the left screen edge to one
// screen ahead of the right one; the objects still waiting to be built are built first, so
// the list does not depend on how far the building has got.
engine::Json objectsAhead(World& world) {
    engine::Json list = engine::Json::array();
    // Building changes the world, so taking a dump is not a pure read.
    for (const auto& parallax : world.parallaxes)
        if (parallax->layer && parallax->settings->show_swipe) parallax->buildAllPending();
    world.visitObjects([&](const Parallax& parallax, const std::shared_ptr<GameObject>& object) {
        if (!parallax.layer || !parallax.settings->show_swipe) return;
        engine::Vec2 at = TouchGesture::anchorOnScreen(*object);
        // The anchor alone decides: an object whose anchor has left the screen on the left is
        // dropped even if part of it still shows. This also drops objects without a layer, whose
        // anchor reads as -1. Inactive objects stay in the list, marked by their flag.
        if (at.x < 0 || at.x >= 2 * SCREEN_WIDTH) return;
        list.push_back({{"type", object->type},
                        {"class", object->settings.class_},
                        {"x", at.x},
                        {"y", at.y},
                        {"active", object->active},
                        {"running", object->running}});
    });
    return list;
}
engine::Json skierState(const Skier* skier) {
    using engine::Json;
    // Without a skier these keys are null, while chaser_kinds, coach and magnet are absent.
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
    // The cast is unchecked, so a key passed here must name a text box. at() throws if the HUD
    // lacks the key.
    auto text = [hud](const std::string& key) {
        return static_cast<const engine::TextBox&>(*hud->gameHud.at(key).prop).string();
    };
    Json hearts = Json::array();
    // The list has four entries in every case, a hidden heart counting as 0. Two hearts shown at
    // scale 1 and two hidden give 1, 1, 0, 0.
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
    j["distance"] = gc.rules().distance();
    j["meters"] = gc.rules().distanceInMeters();
    j["speed"] = gc.rules().lastSpeed();
    j["stopped"] = gc.rules().stopped();
    j["env"] = world ? Json(world->env) : Json(nullptr);
    j["in_airport"] = world ? Json(world->inAirport) : Json(nullptr);
    j["balance"] = player ? Json(player->getCoinBalance()) : Json(nullptr);
    // Null stands both for no player and for a player without a stored best.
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
    for (const auto& [name, count] : gc.rules().destroyed()) destroyed[name] = count;
    // The destroyed counts come from the run rules, so they are reported even without a world. The
    // other values stay null until there is one.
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
    // Starts as an object, so no dialog, or one without a skeleton, gives {} and not null.
    Json texts = Json::object();
    if (Dialog* current = gc.dialogController()->currentDialog(); current && current->skeleton)
        for (const auto& [tag, box] : current->skeleton->textboxes) texts[tag] = box->string();
    j["texts"] = texts;
    Dialog* shown = gc.dialogController()->currentDialog();
    bool animating = shown && shown->animationState && shown->animationState->current;
    j["dialog_animation"] = animating ? Json(shown->animationState->current->name) : Json(nullptr);
    j["objects"] = world ? objectsAhead(*world) : Json::array();
    // Null means there is no tracker, while {} means a tracker without entries.
    Json achievements = nullptr;
    if (AchTracker* tracker = gc.achTracker()) {
        achievements = Json::object();
        for (const auto& [id, percent] : tracker->percentages()) achievements[id] = percent;
    }
    j["achievements"] = achievements;
    // Taking the sounds empties the record, so each one is reported once. Without them the key is
    // left out altogether.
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
