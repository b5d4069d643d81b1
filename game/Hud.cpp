/*
 * Builds the in-run display from the config table and keeps it in step with the run. The
 * constructor stores props and text boxes by key, and later code looks them up with at(), so a key
 * missing from the table throws. Once started, a scheduler thread calls update() frame by frame;
 * it reads lives and distances from the game controller and passes the distance on to
 * updateMedals(). Passing a medal's point leads to addMedal(), whose photo is taken down by a
 * delayed callback. Toasts run beside this in their own queue and need no run world.
 */
#include "game/Hud.h"

#include <algorithm>
#include <cmath>

#include "common/tools.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "engine/scene/TextBox.h"
#include "engine/scene/Texture.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Player.h"
#include "game/RunRules.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/skeletons/AchievementToast.h"
#include "game/skeletons/HudMedal.h"
#include "game/skeletons/MedalShot.h"
#include "services/AssetService.h"
#include "services/AtlasDeck.h"
#include "services/AudioService.h"

namespace {
double u(double designUnits) { return config.size.unpack(designUnits); }
engine::Vec2 u(engine::Vec2 designUnits) { return config.size.unpack(designUnits); }

constexpr const char* MEDAL_KINDS[] = {"bronze", "silver", "gold"};
constexpr int PERFORMANCE_EVERY = 30;  // frames between two refreshes of the debug readout

// Keys count from 1, as the config table must: heart(2) gives "life_heart_2".
std::string heart(int i) { return "life_heart_" + std::to_string(i); }
std::string outline(int i) { return "life_outline_" + std::to_string(i); }
}  // namespace

struct HudThread {
    static engine::Task run(Hud* hud) {
        hud->_updatePerformance();
        while (hud->active) {
            co_await engine::nextFrame();
            // stop() may have been called during the wait, so the flag is tested again before
            // anything is updated.
            if (!hud->active) break;
            hud->update();
            // The counter is a member that start() does not reset, so the rhythm of 30 frames
            // carries on over a stop and a new start.
            if (++hud->_frames % PERFORMANCE_EVERY == 0) hud->_updatePerformance();
        }
    }
};

Hud::Hud() {
    layer = std::make_shared<engine::Layer>();
    layer->setViewport(MAIN_VIEWPORT);
    if (PERFORMANCE_BOX) _createPerformanceBoxes();
    for (const HudElement& element : config.game.hud.elements) _createElement(element);
    // Forced, because gameHudVisible is still false and an unforced call would return before
    // hiding the new props.
    hideGameHud(true);
}

Hud::~Hud() {
    stop();
    for (auto& [kind, medal] : medals) medal->destroy();
    if (_toast) _toast->destroy();
}

// A null _toast means that none is on screen. With A, B and C sent in a row, A shows at once, and
// B and C wait until _nextToast() fetches them.
void Hud::showToast(const std::string& id) {
    _waitingToasts.push_back(id);
    if (!_toast) _nextToast();
}

void Hud::_nextToast() {
    // Dropped before the queue is tested, so that an empty queue leaves _toast null and the next
    // showToast() starts at once.
    _toast.reset();
    if (_waitingToasts.empty()) return;
    _toast = std::make_shared<AchievementToast>(layer, _waitingToasts.front());
    _waitingToasts.pop_front();
    _toast->position({static_cast<double>(SCREEN_WIDTH), static_cast<double>(SCREEN_HEIGHT)});
    // The end of one toast calls this method again, which is what drains the queue.
    _toast->run(engine::guarded(_guard.handle(), [](Hud& hud) { hud._nextToast(); }));
}

void Hud::_createElement(const HudElement& element) {
    // The offset scales with the screen, while offsetAbs is added in pixels as it stands.
    Element e{element.key, nullptr, nullptr, u(element.offset) + element.offsetAbs};
    if (element.kind == "text") {
        auto box = std::make_shared<engine::TextBox>();
        engine::Rect r = element.rect.value_or(engine::Rect{0, 0, 0, 0});
        box->setRect(u(r.xMin), u(r.yMin), u(r.xMax), u(r.yMax));
        box->setFont(assetService().font(config.fonts.default_));
        box->setTextSize(u(element.text_size.value_or(16)));
        box->setOutline(u(element.outline));
        // If both flags are set, right wins; with neither, the box keeps its own default
        // alignment.
        if (element.right)
            box->setAlignment(engine::TextBox::HAlign::RIGHT, engine::TextBox::VAlign::CENTER);
        else if (element.center)
            box->setAlignment(engine::TextBox::HAlign::CENTER, engine::TextBox::VAlign::CENTER);
        box->setColor(element.color.value_or(engine::Color{1, 1, 1, 1}));
        box->setString("");
        e.prop = box;
    } else {
        auto prop = std::make_shared<engine::Prop>();
        e.deck = assetService().deckForImage(element.image.value_or(""));
        auto [x0, y0, x1, y1] = config.size.unpackHalves(element.size.value_or(engine::Vec2{0, 0}));
        e.deck->setRect(x0, y0, x1, y1);
        prop->setDeck(e.deck);
        if (element.pivot) {
            engine::Vec2 pivot = u(*element.pivot);
            prop->setPiv(pivot.x, pivot.y);
        }
        e.prop = prop;
    }
    e.prop->setLoc(e.location);
    layer->insertProp(e.prop);
    // Keys must be unique, since the map keeps just the last element stored under a key.
    gameHud[element.key] = std::move(e);
}

void Hud::_createPerformanceBoxes() {
    // The top is measured downwards from the upper screen edge in design units, while layer y
    // grows upwards. box(50) thus covers the strip from 50 to 100 units below the edge.
    auto box = [this](double top, engine::Color color) {
        auto b = std::make_shared<engine::TextBox>();
        b->setRect(0, SCREEN_HEIGHT - u(top + 50), SCREEN_WIDTH, SCREEN_HEIGHT - u(top));
        b->setFont(assetService().font(config.fonts.style));
        b->setTextSize(16);
        b->setAlignment(engine::TextBox::HAlign::LEFT, engine::TextBox::VAlign::CENTER);
        b->setColor(color);
        layer->insertProp(b);
        return b;
    };
    performanceBox = box(0, {0.5f, 0, 0, 1});
    distanceBox = box(50, {0.5f, 0.5f, 0, 1});
}

const Hud::Element* Hud::elementOf(const engine::Prop* prop) const {
    for (const auto& [key, element] : gameHud)
        if (element.prop.get() == prop) return &element;
    return nullptr;
}

void Hud::start() {
    if (active) return;
    // Set before the thread starts, because its loop ends as soon as it reads false.
    active = true;
    _thread = engine::Engine::get().scheduler.start(HudThread::run(this));
}

void Hud::stop() {
    active = false;
    if (_thread) _thread->stop();
    _thread.reset();
}

void Hud::showGameHud() {
    if (gameHudVisible) return;
    // This shows all four hearts too; the next update() in a run sets them by the lives left.
    for (auto& [key, element] : gameHud) element.prop->setVisible(true);
    engine::Vec2 bar = gameHud.at("bar_back").location;
    for (const char* kind : MEDAL_KINDS) {
        auto medal = std::make_shared<HudMedal>(layer, kind);
        medal->position(bar);
        medal->start();
        medals[kind] = medal;
    }
    gameHudVisible = true;
}

// Photos are cleared before the early return, so they go even if the elements are already hidden.
// The medals are destroyed here and built anew by showGameHud().
void Hud::hideGameHud(bool force) {
    // A medal photo belongs to its run, and its delayed end does not come after the run.
    for (const auto& shot : _shots) shot->destroy();
    _shots.clear();
    notificationActive = false;
    if (!gameHudVisible && !force) return;
    for (auto& [key, element] : gameHud) element.prop->setVisible(false);
    for (auto& [kind, medal] : medals) medal->destroy();
    medals.clear();
    gameHudVisible = false;
}

// The next update awards again each medal whose point is already passed, so the run distance
// should be back at its start by then.
void Hud::resetMedals() { haveMedals.clear(); }

void Hud::addMedal(const std::string& kind) {
    // Recorded at once, since updateMedals() asks this set in the following frames and must not
    // award the kind twice.
    haveMedals.insert(kind);
    auto shot = std::make_shared<MedalShot>(layer, kind);
    shot->position({SCREEN_WIDTH / 2.0, SCREEN_HEIGHT / 2.0});
    shot->start();
    notificationActive = true;
    _shots.push_back(shot);
    // The callback holds its own reference to the shot, so it can still use it after hideGameHud()
    // has emptied _shots; the erase then finds nothing.
    performInMode(shot->duration(), engine::guarded(_guard.handle(), [shot](Hud& hud) {
                      shot->destroy();
                      std::erase(hud._shots, shot);
                      hud.notificationActive = false;
                  }));
}

double Hud::heartFill(double lives, int i) {
    if (lives < i - 1) return 0;
    // A heart that is just starting to fill shows a tenth of its width. With 2.5 lives, heart 2
    // gives 1.45, clamped to 1, heart 3 gives 0.1 + 0.9 * 0.5 = 0.55, and heart 4 returned 0
    // above.
    return std::clamp(0.1 + 0.9 * (lives - (i - 1)), 0.0, 1.0);
}

void Hud::_updateHearts(double lives, bool extraLife) {
    for (int i = 1; i <= 4; ++i) {
        Element& element = gameHud.at(heart(i));
        double fill = heartFill(lives, i);
        element.prop->setVisible(lives >= i - 1);
        if (element.prop->scl().x != fill) {
            element.prop->setScl(fill, 1);
            // The texture is cut to the same share as the width, so a fill of 0.55 shows 55% of
            // the picture unsquashed. At 0 the old crop stays.
            if (fill > 0) element.deck->setUVRect(0, 1, fill, 0);
        }
    }
    // Must follow the loop, which shows heart 4 from 3 lives on; the upgrade alone decides here.
    gameHud.at(heart(4)).prop->setVisible(extraLife);
    gameHud.at(outline(4)).prop->setVisible(extraLife);
}

void Hud::_setText(const std::string& key, const std::string& text) {
    // The cast is unchecked, so the key must name an element of kind "text".
    auto& box = static_cast<engine::TextBox&>(*gameHud.at(key).prop);
    if (box.string() != text) box.setString(text);
}

void Hud::update() {
    if (!gameController) return;
    World* world = gameController->world();
    if (!world || world->demo) return;
    Player* player = gameController->player();
    if (Skier* skier = gameController->skier()) _updateHearts(skier->lives, player && player->hasUpgrade("extra_life"));
    const RunRules& rules = gameController->rules();
    // Rounded up to whole metres: 12.1 shows as 13.
    std::string distance = config.format.distance(std::ceil(rules.distanceInMeters())) + "m";
    _setText("distance_box", distance);
    _setText("distance_box_shadow", distance);
    std::string best = config.format.distance(player ? player->getNumber("best_meters") : std::nullopt) + "m";
    _setText("best_box", best);
    _setText("best_box_shadow", best);
    // Both distances are in pixels once FINISH_POSITION is scaled. The clamp keeps the bar full
    // beyond the finish.
    double progress = std::clamp(rules.distance() / u(FINISH_POSITION), 0.0, 1.0);
    gameHud.at("bar_body").prop->setScl(progress, 1);
    updateMedals(rules.distance());
}

void Hud::updateMedals(double distance) {
    double p = distance + (gameController && gameController->skier() ? gameController->skier()->offset : 0);
    struct Point {
        const char* kind;
        double at;  // design units
    };
    // Bronze and silver are earned where the next stage starts, gold one AIRPORT_LEN before the
    // gold stage ends.
    const Point points[] = {{"bronze", SOCHITRACK_SILVER_START},
                            {"silver", SOCHITRACK_GOLD_START},
                            {"gold", SOCHITRACK_GOLD_START + SOCHITRACK_GOLD_LEN - AIRPORT_LEN}};
    // Each point is tested by itself, so a jump in distance past two of them awards both medals in
    // one call.
    for (const Point& point : points)
        if (!haveMedals.count(point.kind) && p > u(point.at)) addMedal(point.kind);
}

bool Hud::handleTouch(const TouchPtr& touch) {
    if (!gameHudVisible) return false;
    auto props = layer->propsAt(layer->wndToWorld(touch->getScreenPosition()));
    // The pause icon must be the first prop found at the point; another prop ahead of it leaves
    // the touch unhandled.
    if (props.empty() || props.front() != gameHud.at("pause_icon").prop) return false;
    audioService().playSound("click");
    if (gameController) gameController->pause();
    return true;
}

void Hud::_updatePerformance() {
    // Both boxes are created together, so testing one covers distanceBox as well.
    if (!performanceBox || !gameController) return;
    auto megabytes = [](double bytes) { return std::to_string(static_cast<long long>(std::floor(bytes / 1e6))); };
    double step = StepDelta();
    // Rounded up, past the last bits of the division: a step of 1/60 s is 60 fps.
    long long fps = step > 0 ? static_cast<long long>(std::ceil(1 / step - 1e-9)) : 0;
    engine::MemoryUse memory = engine::Engine::get().platform().memoryUse();
    performanceBox->setString(std::to_string(fps) + " fps; mem: " + megabytes(memory.resident) + "Mb total (" +
                              megabytes(memory.heap) + "Mb heap / " + megabytes(engine::Texture::liveBytes()) +
                              "Mb tex)");
    if (!gameController->world()) {
        distanceBox->setString("");
        return;
    }
    const RunRules& rules = gameController->rules();
    double meters = rules.distanceInMeters();
    // Dividing by the multiplier turns pixels back into the units used in the config.
    distanceBox->setString(
        std::to_string(static_cast<long long>(std::ceil(meters))) + " m / " +
        std::to_string(static_cast<long long>(std::ceil(rules.distance() / config.size.multiplier()))) +
        " config units");
}
