// Composes pictures of the world from the game's data, drawn through the game's own asset
// service and skeleton runtime: each environment's layers in their order at their parallax
// positions with the skier, the chasers and obstacles in front, and contact sheets of
// every skeleton in each of its animations, every screen at rest over a scene, and the HUD, the
// menu and each tutorial hint as a run shows them. Until the run exists this is how the art is seen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "config/Config.h"
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TextBox.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "services/AssetService.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AnimationStateData.h"

namespace {
using engine::Layer;
using engine::Vec2;
using LayerPtr = std::shared_ptr<Layer>;

// Converts design units to screen units. SCREEN_WIDTH, SCREEN_HEIGHT and SCENE_PADDING are added
// to its results as they are and must not be passed through it.
double u(double designUnits) { return config.size.unpack(designUnits); }

// Poses a skeleton at `time` seconds into one of its animations.
void pose(spine::Skeleton& s, const std::string& animation, double time) {
    // The animation state lives only for this call: it is advanced once, written into the skeleton
    // and dropped, as a still picture needs no playback.
    auto data = std::make_shared<spine::AnimationStateData>(s.data);
    spine::AnimationState state(data);
    // A name the skeleton lacks, such as the empty one from firstAnimation(), is skipped and
    // leaves the pose as it was.
    if (s.data->findAnimation(animation)) {
        state.setAnimation(animation, true);
        state.update(time);
        state.apply(s);
    }
    // Needed in both cases, because bones and attachments are drawn from their world transforms
    // and the location was set just before.
    s.updateWorldTransform();
}

// Loads a skeleton into the layer, then sets skin, hidden slots and location before posing it, so
// the final transform update takes them in. Returns null when the asset service has no skeleton to
// give; callers test for that and leave the figure out. The caller must keep the result, normally
// in Scene::skeletons.
std::shared_ptr<spine::Skeleton> skeletonAt(const std::string& file, const LayerPtr& layer, double scale, Vec2 loc,
                                            const std::optional<std::string>& skin, const std::string& animation,
                                            double time, double priority = 0,
                                            const std::vector<std::string>& hidden = {}) {
    spine::SkeletonOptions options;
    options.scale = u(scale);  // skeletons are drawn in design units
    options.priority = priority;
    auto s = assetService().spineSkeleton(file, layer, options);
    if (!s) return nullptr;
    if (skin) s->setSkin(*skin);
    s->hideSlots = hidden;
    s->prop->setLoc(loc);
    pose(*s, animation, time);
    return s;
}

// Gives an empty name when the kind has no skeleton, the role is unknown or its list is empty, so
// callers can pass the result on without a test. resolved() differs: it falls back to the role
// itself.
std::string firstAnimation(const ObjectKind& kind, const std::string& role) {
    if (!kind.spine) return "";
    auto it = kind.spine->animations.find(role);
    return it == kind.spine->animations.end() || it->second.empty() ? "" : it->second.front();
}

// Keeps the skeletons and props of one picture alive while it is drawn.
struct Scene {
    // Drawn in this order, later layers over earlier ones. Pages add their overlays at the end,
    // and hudZoomPage() takes the last one as the HUD.
    std::vector<LayerPtr> layers;
    std::vector<std::shared_ptr<spine::Skeleton>> skeletons;
};

// An image or skeleton object of a kind at layer point (x, y) (y above the scene's bottom).
void placeObject(Scene& scene, const LayerPtr& layer, const ObjectKind& kind, double x, double y, double time) {
    // The padding is part of the height here because these layers' cameras stay at y 0; the
    // skier's layer gets the same lift from its camera instead.
    Vec2 at{x + u(kind.offset.x), y + u(kind.offset.y) + SCENE_PADDING};
    if (!kind.images.empty()) {
        // A kind may have several images by name; "default" is preferred, else the first in the
        // container is used, so one picture is shown for each object.
        auto it = kind.images.find("default");
        if (it == kind.images.end()) it = kind.images.begin();
        auto deck = assetService().deckForImage(it->second);
        Vec2 size = kind.size.value_or(Vec2{100, 100});
        auto [x0, y0, x1, y1] = config.size.unpackHalves(size);
        deck->setRect(x0, y0, x1, y1);
        auto prop = std::make_shared<engine::Prop>();
        prop->setDeck(deck);
        prop->setLoc(at);
        // Higher priorities are drawn later, so an object lower on the screen covers one further
        // up: y 50 gives -50, which beats the -200 of y 200.
        prop->setPriority(-at.y);
        layer->insertProp(prop);
    } else if (kind.spine) {
        auto s = skeletonAt(kind.spine->file, layer, kind.spine->scale, at, kind.spine->skin,
                            firstAnimation(kind, "idle"), time, -at.y);
        if (s) scene.skeletons.push_back(s);
    }
}

// One environment `distance` design units after it began, in the world's layer order.
// One placed layer: its description, how far into its environment the view is, and the
// track position where that environment began.
struct Placed {
    // Points into the loaded config, which has to stay unchanged while the scene is composed.
    const LayerDescription* d;
    double distance;
    double envStart;
};

void addLayersOf(std::vector<Placed>& out, const std::string& env, double distance, double envStart) {
    for (const auto& d : config.game.parallaxes) {
        // The airport takes just the layers that name it, and any other environment leaves those
        // out. The two sets cannot overlap, so the airport picture, which adds both, gets no layer
        // twice.
        bool mine = env == "airport" ? d.namesEnv("airport") : d.belongsTo(env) && !d.namesEnv("airport");
        if (mine && (!d.padding || SCENE_PADDING > 0)) out.push_back({&d, distance, envStart});
    }
}

// One environment `distance` design units after it began, in the world's layer order. The
// airport lies over the end of the mountains, as a run places it.
Scene composeEnvironment(const std::string& env, double distance, double envStart, engine::Random& random) {
    Scene scene;
    std::vector<Placed> descriptions;
    addLayersOf(descriptions, env, distance, envStart);
    // Both sets describe the same point of the track: main() gives the airport's start as
    // MOUNTAINS_START + MOUNTAINS_LEN - AIRPORT_LOFFSET, so the mountains are that much further
    // along at the same moment.
    if (env == "airport")
        addLayersOf(descriptions, "mountains", MOUNTAINS_LEN - AIRPORT_LOFFSET + distance, MOUNTAINS_START);
    // The sort is stable so that layers of equal order stay in config order, the airport's before
    // the mountains'.
    std::stable_sort(descriptions.begin(), descriptions.end(),
                     [](const Placed& a, const Placed& b) { return a.d->order < b.d->order; });
    // The skier goes in just before the first layer of order 100 or more, so those layers pass in
    // front of him. If there is none, he is added after the loop.
    bool skierDrawn = false;
    auto addSkierLayer = [&] {
        auto layer = std::make_shared<Layer>();
        layer->setViewport(MAIN_VIEWPORT);
        auto camera = std::make_shared<engine::Transform>();
        // Moving the camera down by the padding raises the figures by it, so their config
        // positions can be used without adding it each time.
        camera->setLoc(0, -SCENE_PADDING);
        layer->setCamera(camera);
        const auto& skier = config.game.skier;
        // An environment without a skier skin of its own, or one the config does not know, falls
        // back to "finland".
        std::string skin = config.game.env(env) ? config.game.env(env)->skier.value_or("finland") : "finland";
        Vec2 at = config.size.unpack(skier.position);
        // Dressed as a run starts: the first custom hat, no medal yet.
        std::vector<std::string> hidden{"medals", "ribbon"};
        // The slots of each hat but the chosen one are hidden; otherwise the skeleton could show
        // several hats at once.
        for (const auto& [hat, slots] : skier.hats.slots)
            if (hat != skier.hats.custom.front()) hidden.insert(hidden.end(), slots.begin(), slots.end());
        if (auto s = skeletonAt(skier.spine, layer, skier.scale, at, skin, skier.default_speed.animations.at("running"),
                                0.2, 0, hidden))
            scene.skeletons.push_back(s);
        // The chasers at full lives, placed as a run places them.
        Vec2 base = config.size.unpack(skier.chasers.initial_position);
        // The chasers that must be present come first, then others in the order of chaser_types
        // until the number is reached. With a number of 3 and one fixed chaser, two more are
        // added; the count test skips those already in the list.
        std::vector<std::string> kinds = skier.chasers.always_present;
        for (const auto& [name, chaser] : skier.chaser_types)
            if (static_cast<int>(kinds.size()) < skier.chasers.number && !std::count(kinds.begin(), kinds.end(), name))
                kinds.push_back(name);
        for (const std::string& name : kinds) {
            const auto& chaser = skier.chaser_types.at(name);
            Vec2 p = base + config.size.unpack(chaser.offset);
            const auto& anims = chaser.spine.animations;
            // A chaser without an "idle" entry is posed with the animation literally called
            // "animation".
            if (auto s = skeletonAt(chaser.spine.file, layer, chaser.spine.scale, p, std::nullopt,
                                    anims.count("idle") ? anims.at("idle") : "animation", 0.3, chaser.spine.priority))
                scene.skeletons.push_back(s);
        }
        scene.layers.push_back(layer);
        skierDrawn = true;
    };
    for (const Placed& placed : descriptions) {
        const LayerDescription* d = placed.d;
        double offset = u(placed.distance);
        if (!skierDrawn && d->order >= 100) addSkierLayer();
        double m = d->multiplier;
        auto layer = std::make_shared<Layer>();
        layer->setViewport(MAIN_VIEWPORT);
        // The layer scrolls at m times the camera's speed, so its visible part starts at offset *
        // m, which is what the bounds below are built on.
        layer->setParallax(m, m);
        auto camera = std::make_shared<engine::Transform>();
        camera->setLoc(offset, 0);
        layer->setCamera(camera);
        // The part of the layer to fill, in its own coordinates, with 400 design units to spare on
        // both sides. At distance 9000 and multiplier 0.5 the left bound is 4500 - 400 = 4100
        // design units.
        double left = offset * m - u(400), right = offset * m + SCREEN_WIDTH + u(400);
        if (d->background) {
            auto deck = assetService().deckForImage(d->background->image);
            auto [x0, y0, x1, y1] = config.size.unpackHalves(d->background->size);
            deck->setRect(x0, y0, x1, y1);
            double w = u(d->background->size.x);
            // Tiles start at a multiple of their width, so the pattern stays fixed to the layer
            // whatever the distance: with a width of 1000 and a left bound of 4100 the first
            // starts at 4000. The width must be above zero for the loop to advance.
            for (double cursor = std::floor(left / w) * w; cursor < right; cursor += w) {
                auto tile = std::make_shared<engine::Prop>();
                tile->setDeck(deck);
                // The deck's rectangle is centred on the prop, hence half a width is added to the
                // tile's left edge.
                tile->setLoc(cursor + w / 2, u(d->background->offsetY) + SCENE_PADDING);
                // Far below the priorities of objects, which are their negated heights, so the
                // background stays behind them.
                tile->setPriority(-10000);
                if (d->background->additive) tile->setBlendMode(engine::BlendMode::ADD);
                layer->insertProp(tile);
            }
        }
        // The layer of every environment counts its windows from the start of the track.
        bool everyEnv = std::count(d->env.begin(), d->env.end(), "all") > 0;
        // Turns track positions into positions within this environment. If it began at 20000, a
        // window starting at 21000 opens at 1000 here. Other layers already count from their
        // environment's beginning.
        double totalOffset = everyEnv ? -u(placed.envStart) : 0;
        if (d->object_distribution) {
            for (const SpawnRow& row : *d->object_distribution) {
                // The walk starts at the environment's beginning and not at the left bound, so the
                // spacing does not depend on the view. Kind, jitter and height are drawn even for
                // places that are later rejected. The row's distance must be above zero.
                for (double cursor = 0; cursor < right; cursor += u(row.distance)) {
                    // The upper bound is inclusive, hence the size less one. The list must not be
                    // empty.
                    const ObjectKind* kind =
                        config.game.object(row.objects[random.range(0, static_cast<int>(row.objects.size()) - 1)]);
                    // A name that the config has no object for leaves its place empty.
                    if (!kind) continue;
                    // The generator gives whole numbers, so jitter is drawn in hundredths: a
                    // jitter of 1.5 draws from -150 to 150 and moves the object by -1.5 to 1.5
                    // design units.
                    double x = cursor +
                               u(random.range(static_cast<int>(-row.jitter * 100), static_cast<int>(row.jitter * 100)) /
                                 100.0);
                    // A kind without an offset class, or with one this layer does not list, stands
                    // at height 0.
                    Range ys = kind->offset_class && d->object_offsets.count(*kind->offset_class)
                                   ? d->object_offsets.at(*kind->offset_class)
                                   : Range{0, 0};
                    double y = u(random.range(static_cast<int>(ys.lo), static_cast<int>(ys.hi)));
                    double lo = row.start ? u(*row.start) + totalOffset : 0;
                    double hi = row.ends ? u(*row.ends) + totalOffset : 0;
                    // An end of 0 means the window stays open. The test uses the unjittered
                    // cursor, so jitter cannot move an object into or out of its window.
                    bool inWindow = lo <= cursor && (hi == 0 || cursor < hi);
                    // The probability is a percentage: 100 keeps every place and 0 keeps none.
                    // Places outside the window are rejected first and draw no number here.
                    if (!inWindow || random.range(1, 100) > row.probability) continue;
                    // Pieces can be drawn far from their anchors (the airport's are): cull by the picture.
                    double drawnX = x + u(kind->offset.x), half = kind->size ? u(kind->size->x) / 2 : u(600);
                    // For a chain this looks at the first link only; the whole chain is kept or
                    // dropped with it. Kinds without a size count as 600 design units to either
                    // side.
                    if (drawnX + half < left || drawnX - half > right) continue;
                    int links = kind->chain ? random.range(static_cast<int>(kind->chain->count.lo),
                                                           static_cast<int>(kind->chain->count.hi))
                                            : 1;
                    // One gap is drawn for the whole chain, so its links are evenly spaced.
                    double gap = kind->chain ? u(random.range(static_cast<int>(kind->chain->distance.lo),
                                                              static_cast<int>(kind->chain->distance.hi)))
                                             : 0;
                    // Each link is posed 0.13 seconds further into its animation than the one
                    // before, so that the links do not move in step.
                    for (int k = 0; k < links; ++k) placeObject(scene, layer, *kind, x + k * gap, y, 0.4 + 0.13 * k);
                }
            }
        }
        scene.layers.push_back(layer);
    }
    if (!skierDrawn) addSkierLayer();
    return scene;
}

// Every skeleton of the data, each posed mid-way through each of its animations, in a grid.
std::vector<Scene> contactSheets(const std::vector<AssetEntry>& entries) {
    std::vector<Scene> pages;
    // Twelve cells a page, four across and three down.
    const double cellW = SCREEN_WIDTH / 4, cellH = SCREEN_HEIGHT / 3;
    // Counts on across skeletons and pages, so a page can hold cells of several files; it decides
    // both when a page begins and where a cell lies.
    int cell = 0;
    auto font = assetService().font(config.fonts.default_);
    for (const AssetEntry& e : entries) {
        if (e.kind != "skeleton") continue;
        // Data can name skeletons whose files do not exist yet. They are reported and take no
        // cell.
        if (!assetService().hasBundleFile(e.path)) {
            std::printf("not in the bundle yet: %s\n", e.path.c_str());
            continue;
        }
        std::vector<std::string> animations = e.animations;
        // A skeleton without animations still gets one cell, with an empty name that leaves it in
        // its setup pose.
        if (animations.empty()) animations.push_back("");
        std::vector<std::optional<std::string>> skins{std::nullopt};
        // Only the first skin is shown; when there is none, the skeleton keeps what it was loaded
        // with.
        if (!e.skins.empty()) skins = {e.skins.front()};
        for (const std::string& animation : animations) {
            // True for cells 0, 12, 24 and so on, which also makes sure a page exists before
            // back() is used below.
            if (cell % 12 == 0) {
                pages.emplace_back();
                auto layer = std::make_shared<Layer>();
                layer->setViewport(MAIN_VIEWPORT);
                // A neutral ground so that dark outlines and white snow both show.
                auto ground = std::make_shared<engine::ScriptDeck>();
                ground->setBounds({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
                ground->setDraw([](engine::Pen& pen) {
                    pen.setColor(0.62f, 0.68f, 0.74f);
                    pen.fillRect({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
                });
                auto groundProp = std::make_shared<engine::Prop>();
                groundProp->setDeck(ground);
                // Puts the ground behind whatever the skeletons and labels use.
                groundProp->setPriority(-1e9);
                layer->insertProp(groundProp);
                pages.back().layers.push_back(layer);
            }
            Scene& page = pages.back();
            const LayerPtr& layer = page.layers.front();
            // Cell 13 is column 1 of row 0 on the second page: 13 % 4 = 1 and (13 % 12) / 4 = 0.
            int col = cell % 4, rowIndex = (cell % 12) / 4;
            // y runs upwards, so row 0 is measured down from the top of the screen.
            Vec2 centre{cellW * (col + 0.5), SCREEN_HEIGHT - cellH * (rowIndex + 0.5) - 10};
            spine::SkeletonOptions options;
            options.scale = u(1);
            // A screen's pictures of text are pictures, as its dialog builds it.
            if (const DialogSettings* d = config.game.dialogs.screenOf(e.path)) {
                options.ignoreText = d->ignoreText;
                options.strings = d->strings;
            }
            auto s = assetService().spineSkeleton(e.path, layer, options);
            if (s) {
                if (skins.front()) s->setSkin(*skins.front());
                const spine::Animation* a = s->data->findAnimation(animation);
                s->prop->setLoc(centre);
                // The middle of an animation tends to show more than its ends; with no such
                // animation the time does not matter.
                pose(*s, animation, a ? a->duration * 0.5 : 0);
                // Fit the skeleton into its cell by its drawn bounds.
                engine::Rect box{1e9, 1e9, -1e9, -1e9};
                for (const auto& d : s->props) {
                    // A text box reaches far beyond its letters.
                    if (!d->prop || !d->prop->visible() || d->isTextbox) continue;
                    engine::Rect r = d->prop->worldBounds();
                    box = {std::min(box.xMin, r.xMin), std::min(box.yMin, r.yMin), std::max(box.xMax, r.xMax),
                           std::max(box.yMax, r.yMax)};
                }
                if (box.xMax > box.xMin) {
                    // Skeletons are shrunk but not enlarged, because k is at most 1. The 40 taken
                    // off the height leaves room for the label: a figure 440 wide in a cell with
                    // 220 to spare gets k = 0.5.
                    double k = std::min({1.0, (cellW - 20) / box.width(), (cellH - 40) / box.height()});
                    s->prop->setScl(k, k);
                    // Scaling works around the skeleton's origin, which need not be the middle of
                    // its picture. With the centre at 100 and bounds from 120 to 200, the middle
                    // is 60 off; at k = 0.5 the origin goes to 100 - 30 = 70, which brings the
                    // middle to 100.
                    s->prop->setLoc(centre.x - k * ((box.xMin + box.xMax) / 2 - centre.x),
                                    centre.y - k * ((box.yMin + box.yMax) / 2 - centre.y));
                    // The bounds were measured with the old scale and place; the skeleton's world
                    // transforms have to follow the new ones.
                    s->updateWorldTransform();
                }
                page.skeletons.push_back(s);
            }
            auto label = std::make_shared<engine::TextBox>();
            label->setFont(font);
            label->setTextSize(14);
            label->setRect(centre.x - cellW / 2, centre.y - cellH / 2 + 8, centre.x + cellW / 2,
                           centre.y - cellH / 2 + 26);
            std::string file = std::filesystem::path(e.path).filename().string();
            label->setString(file + (animation.empty() ? "" : " / " + animation));
            layer->insertProp(label);
            // The cell is used up even if the skeleton did not load, so its label shows which one
            // is absent.
            ++cell;
        }
    }
    return pages;
}

// One screen skeleton as its dialog shows it: the settings' options, sample texts for the
// tags its code fills in, and the images it swaps in when the bundle has them.
struct ScreenShot {
    std::string name;
    // Has to point at the entry in the config itself and not at a copy, because screenPlace() and
    // main() recognise screens by address.
    const DialogSettings* settings;
    std::map<std::string, std::string> strings;
    // Slot name to image path; entries whose image cannot be found are dropped in
    // screenSkeleton().
    std::map<std::string, std::string> images;
    std::string animation;  // empty: the idle pose (the opening's end, then idle's start)
    double time = 0;        // into `animation`
};

std::shared_ptr<spine::Skeleton> screenSkeleton(const ScreenShot& shot, const LayerPtr& layer, Vec2 loc,
                                                double priority = 0) {
    const DialogSettings& d = *shot.settings;
    spine::SkeletonOptions options;
    options.scale = u(d.scale);
    options.strings = d.strings;
    // Applied after the dialog's own strings, so a sample text replaces a configured one with the
    // same tag.
    for (const auto& [tag, text] : shot.strings) options.strings[tag] = text;
    for (const auto& [tag, offset] : d.offsets) options.offsets[tag] = offset;
    options.text_size = d.text_size;
    options.ignoreText = d.ignoreText;
    for (const auto& [slot, image] : shot.images)
        if (assetService().hasBundleFile(image) || assetService().atlasFrame(image))
            options.attachmentOverride[slot] = image;
    options.priority = d.priority.value_or(0) + priority;
    auto s = assetService().spineSkeleton(d.spine, layer, options);
    if (!s) return nullptr;
    s->prop->setLoc(loc);
    auto data = std::make_shared<spine::AnimationStateData>(s->data);
    spine::AnimationState state(data);
    // Uses the one state for each call, so a second animation is applied to the skeleton after the
    // first. A name the skeleton lacks changes nothing.
    auto play = [&](const std::string& name, double time) {
        if (!s->data->findAnimation(name)) return;
        state.setAnimation(name, false);
        state.update(time);
        state.apply(*s);
    };
    if (!shot.animation.empty()) {
        play(shot.animation, shot.time);
    } else {
        const auto assemble = d.animations.find("assemble");
        if (assemble != d.animations.end())
            if (const spine::Animation* a = s->data->findAnimation(assemble->second))
                play(assemble->second, a->duration);
        if (const auto idle = d.animations.find("idle"); idle != d.animations.end()) play(idle->second, 0);
    }
    s->updateWorldTransform();
    return s;
}

// Where each screen puts itself: the centre plus its offset, the right-anchored panels, the
// energy screen above the bottom edge.
Vec2 screenPlace(const DialogSettings& d) {
    const auto& dialogs = config.game.dialogs;
    // These three count their x offset from the right edge of the screen. The comparison is by
    // address, so the argument must be a reference into config.game.dialogs.
    if (&d == &dialogs.upgrades_screen || &d == &dialogs.content_screen || &d == &dialogs.charity_screen)
        return {SCREEN_WIDTH + u(d.offset.x), SCREEN_HEIGHT / 2 + u(d.offset.y)};
    if (&d == &dialogs.energy_screen) return {SCREEN_WIDTH / 2 + u(d.offset.x), u(d.offset.y)};
    return {SCREEN_WIDTH / 2 + u(d.offset.x), SCREEN_HEIGHT / 2 + u(d.offset.y)};
}

std::vector<ScreenShot> screenShots() {
    const auto& d = config.game.dialogs;
    std::vector<ScreenShot> shots;
    ScreenShot start{"start", &d.start_screen};
    start.strings = {{"GO", "GO!"},
                     {"GRAB_POWERUP", "GRAB POWERUPS!"},
                     {"START_YOUR_TRIP", "START YOUR TRIP!"},
                     {"UPGRADES", "UPGRADES"},
                     {"YOU_HAVE", "YOU HAVE"},
                     {"AMOUNT_UPGRADES", "2"},
                     {"SCORE", "1,250"}};
    // The skeleton's tags are numbered from 1 while the list starts at 0. At most three powerups
    // are shown, and each needs at least one level with two titles.
    for (size_t i = 0; i < config.game.powerups.size() && i < 3; ++i) {
        const Powerup& p = config.game.powerups[i];
        const std::string n = std::to_string(i + 1);
        start.strings["POWERUP_" + n + "_INFO"] = p.levels.front().titles[0];
        start.strings["POWERUP_" + n + "_INFO_1"] = p.levels.front().titles[1];
        start.strings["PRICE_" + n] = std::to_string(p.price);
        // The space inside the key is part of the slot name; a tidier spelling would name a
        // different slot.
        start.images["powerup _icon_" + n] = p.icon;
    }
    shots.push_back(start);
    shots.push_back({"upgrades", &d.upgrades_screen});
    ScreenShot energy{"energy", &d.energy_screen};
    energy.strings = {{"PRISE", "200"}};
    shots.push_back(energy);
    shots.push_back({"pause", &d.pause_screen});
    ScreenShot win{"result", &d.win_screen};
    win.strings = {{"EXTRA_INFO", ""},
                   {"GO", "GO!"},
                   {"NEVER_GIVE_UP", "NEVER GIVE UP!"},
                   {"SCORE", "SCORE:"},
                   {"DISTANCE", config.format.distance(1234) + " M"},
                   {"YOUR_BEST", "YOUR BEST: " + config.format.distance(2860) + " M"},
                   {"STAT1", "ICE CUBES: 14"},
                   {"STAT2", "BOXES: 9"}};
    shots.push_back(win);
    // The content screen appears three times: at rest, then 10 seconds into each of the two page
    // animations.
    shots.push_back({"story_1", &d.content_screen});
    shots.push_back({"story_2", &d.content_screen, {}, {}, "page_1_down", 10});
    shots.push_back({"story_3", &d.content_screen, {}, {}, "page_2_down", 10});
    shots.push_back({"charity", &d.charity_screen});
    for (double t : {0.5, 3.0, 7.0, 11.0})
        shots.push_back(
            {"credits_" + std::to_string(static_cast<int>(t * 10)), &d.credits_screen, {}, {}, "animation", t});
    return shots;
}

// The upgrades screen's lines: the first upgrade of each chain, spaced as the screen spaces them.
void addUpgradeLines(Scene& scene, const LayerPtr& layer, Vec2 panel) {
    const auto& d = config.game.dialogs;
    int k = 0;
    for (const Upgrade& up : config.game.upgrades) {
        // An upgrade that requires another one is a later step of its chain, so skipping it leaves
        // the first step.
        if (up.requires_) continue;
        ScreenShot line{"line", &d.upgrade_line};
        line.strings = {{"UPDATE_DISCRIPTION_1", up.name},
                        {"UPDATE_DISCRIPTION_2", up.subtitle},
                        {"PRICE", up.price ? std::to_string(*up.price) : ""}};
        line.images["icon_upgrades"] = up.icon;
        // With dots 1 and circles 3, circles 2 and 3 get the circle image, 4 and 5 the empty one,
        // and circle 1 keeps what the skeleton shows.
        for (int c = up.dots + 1; c <= 5; ++c)
            line.images["circle_" + std::to_string(c)] =
                c <= up.circles ? "spine/upgrades_screen/circle.png" : "empty.png";
        // Each line lies one line height below the one before. k counts the lines placed and not
        // the upgrades looked at, so skipped ones leave no hole.
        Vec2 at{panel.x + u(d.upgrade_line.offset.x),
                panel.y - k * u(d.upgrade_line.height.value_or(0)) + u(d.upgrade_line.offset.y)};
        if (auto s = screenSkeleton(line, layer, at)) scene.skeletons.push_back(s);
        ++k;
    }
}

// A layer over the whole screen, in screen pixels, as the HUD, menu and tutorial use.
LayerPtr screenLayer(Scene& scene) {
    // No camera is set, so positions on this layer are screen positions. The layer goes on top of
    // what the scene holds at the time of the call, which makes the order of calls the drawing
    // order.
    auto layer = std::make_shared<Layer>();
    layer->setViewport(MAIN_VIEWPORT);
    scene.layers.push_back(layer);
    return layer;
}

// Maps a role to the animation name the config gives for it. An unlisted role is returned as it
// is, so a skeleton whose animation has the role's own name needs no entry.
std::string resolved(const SkeletonObjectSpine& spine, const std::string& role) {
    auto it = spine.animations.find(role);
    return it == spine.animations.end() ? role : it->second;
}

// A skeleton built as its owner builds it (design scale, texts, options) and posed `time`
// into `animation`; times past its end hold its last frame.
std::shared_ptr<spine::Skeleton> placeSkeleton(Scene& scene, const LayerPtr& layer, const std::string& file,
                                               double scale, Vec2 loc, spine::SkeletonOptions options,
                                               const std::string& animation, double time) {
    // The options came by value, so changing them here does not reach the caller. A scale set by
    // the caller is replaced.
    options.scale = u(scale);
    auto s = assetService().spineSkeleton(file, layer, options);
    if (!s) return nullptr;
    s->prop->setLoc(loc);
    auto data = std::make_shared<spine::AnimationStateData>(s->data);
    spine::AnimationState state(data);
    if (const spine::Animation* a = s->data->findAnimation(animation)) {
        state.setAnimation(animation, false);
        // Callers that want the finished state pass a time well past the end, such as the 10
        // seconds in tutorialPage().
        state.update(std::min(time, a->duration));
        state.apply(*s);
    }
    s->updateWorldTransform();
    // The scene keeps the skeleton alive until the picture is taken; the returned pointer is for
    // callers that still want to change it, as menuPage() does.
    scene.skeletons.push_back(s);
    return s;
}

// Copies only what the settings hold. The scale is left to placeSkeleton(), and the callers put in
// run-time texts and swapped images afterwards.
spine::SkeletonOptions optionsOf(const SkeletonObjectSpine& spine) {
    spine::SkeletonOptions o;
    o.strings = spine.strings;
    o.offsets = spine.offsets;
    o.text_size = spine.text_size;
    o.priority = spine.priority;
    return o;
}

// An image placed as the HUD places its icons: centred on the location, or held at its pivot,
// showing the left `fill` of its width.
void placeImage(const LayerPtr& layer, const std::string& image, Vec2 size, Vec2 loc, std::optional<Vec2> pivot = {},
                double fill = 1, double priority = 0) {
    auto deck = assetService().deckForImage(image);
    Vec2 half = config.size.unpack(size) * 0.5;
    Vec2 p = pivot ? config.size.unpack(*pivot) : Vec2{0, 0};
    // The pivot is measured from the image's centre and ends up on the location. An image 100 wide
    // without a pivot and with fill 0.25 covers -50 to -25, so the left edge stays put whatever
    // the fill.
    double x0 = -half.x - p.x, x1 = x0 + 2 * half.x * fill;
    deck->setRect(x0, -half.y - p.y, x1, half.y - p.y);
    // The texture is cut at the same fraction as the rectangle; otherwise a part-filled heart or
    // bar would show the whole picture squeezed.
    deck->setUVRect(0, 1, fill, 0);
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(deck);
    prop->setLoc(loc);
    prop->setPriority(priority);
    layer->insertProp(prop);
}

void placeText(const LayerPtr& layer, const HudElement& e, Vec2 loc, const std::string& text) {
    auto box = std::make_shared<engine::TextBox>();
    box->setFont(assetService().font(config.fonts.default_));
    box->setTextSize(u(e.text_size.value_or(30)));
    // The rectangle is relative to the element's location. Text elements must have one, as it is
    // read without a test.
    const engine::Rect& r = *e.rect;
    box->setRect(loc.x + u(r.xMin), loc.y + u(r.yMin), loc.x + u(r.xMax), loc.y + u(r.yMax));
    using T = engine::TextBox;
    box->setAlignment(e.right ? T::HAlign::RIGHT : T::HAlign::CENTER, T::VAlign::CENTER);
    if (e.color) box->setColor(*e.color);
    box->setString(text);
    // Above the HUD images, which use 0 or 1.
    box->setPriority(10);
    layer->insertProp(box);
}

// The run's HUD with four hearts (the fourth filling up again), the distance, the best, the
// progress bar well into the Sochi track with its medals; with `toast`, the toast of that
// achievement over the top-right corner as it shows when it is won.
Scene hudPage(engine::Random& random, const std::optional<std::string>& toast) {
    Scene scene = composeEnvironment("sochi-track", 9000, SOCHITRACK_START, random);
    LayerPtr layer = screenLayer(scene);
    const HudConfig& hud = config.game.hud;
    // Lives are fractional so that one heart is caught while filling; the bar value is the share
    // of its width that is shown.
    const double lives = 3.55, bar = 0.8;
    for (const HudElement& e : hud.elements) {
        // offset is in design units and is converted, while offsetAbs is added as it stands.
        Vec2 loc = config.size.unpack(e.offset) + e.offsetAbs;
        if (e.kind == "text") {
            bool best = e.key.rfind("best", 0) == 0;
            placeText(layer, e, loc, config.format.distance(best ? 3592 : 2817) + "m");
            continue;
        }
        double fill = 1;
        if (e.key.rfind("life_heart_", 0) == 0) {
            // The prefix has 11 characters, and the rest of the key is the heart's number, counted
            // from 1.
            int i = std::stoi(e.key.substr(11));
            // A heart whose turn has just come starts at a tenth of its width. At 3.55 lives heart
            // 3 is clamped to full, heart 4 shows 0.1 + 0.9 * 0.55 = 0.595, and a fifth would be
            // clamped to nothing.
            fill = std::clamp(0.1 + 0.9 * (lives - (i - 1)), 0.0, 1.0);
        }
        if (e.key == "bar_body") fill = bar;
        // Hearts get priority 1 so that they lie over the other HUD images. Elements other than
        // text must have an image and a size.
        placeImage(layer, *e.image, *e.size, loc, e.pivot, fill, e.key.rfind("life_heart_", 0) == 0 ? 1 : 0);
    }
    // The medals are placed relative to the bar's back, so the HUD config must contain "bar_back".
    const HudElement* back = hud.element("bar_back");
    Vec2 barAt = config.size.unpack(back->offset) + back->offsetAbs;
    for (const char* kind : {"bronze", "silver", "gold"}) {
        const SkeletonObjectSettings& m = hud.medals.at(kind);
        placeSkeleton(scene, layer, m.spine.file, m.spine.scale, barAt + config.size.unpack(m.offset),
                      optionsOf(m.spine), resolved(m.spine, "idle"), 0.6);
    }
    if (!toast) return scene;
    const SkeletonObjectSettings& t = hud.achievement_toast;
    const AchievementRow& row = config.game.achievements.at(*toast);
    spine::SkeletonOptions o = optionsOf(t.spine);
    // Replaces the configured strings as a whole. The _HI tags repeat the same words, so both
    // copies of the text have to be set together.
    o.strings = {{"ACHIEVEMENT_A", row.name1},
                 {"ACHIEVEMENT_A_HI", row.name1},
                 {"ACHIEVEMENT_B", row.name2},
                 {"ACHIEVEMENT_B_HI", row.name2}};
    o.attachmentOverride = {{"achievement_icon", row.icon}};
    placeSkeleton(scene, layer, t.spine.file, t.spine.scale,
                  Vec2{SCREEN_WIDTH, SCREEN_HEIGHT} + config.size.unpack(t.offset), o, resolved(t.spine, "idle"), 1.5);
    return scene;
}

// A quarter of the HUD at twice its size over the Sochi sky, from the screen point `from`
// (its bottom-left corner), to judge its small pieces.
Scene hudZoomPage(Vec2 from, engine::Random& random) {
    // The whole page is built, environment included, and only its HUD layer is taken over.
    Scene hud = hudPage(random, std::nullopt);
    Scene scene;
    LayerPtr sky = screenLayer(scene);
    auto ground = std::make_shared<engine::ScriptDeck>();
    ground->setBounds({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
    ground->setDraw([](engine::Pen& pen) {
        pen.setColor(0.65f, 0.85f, 0.94f);
        pen.fillRect({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
    });
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(ground);
    sky->insertProp(prop);
    // The last layer is the HUD's, because hudPage() adds it after the environment and puts
    // nothing on a later layer.
    LayerPtr layer = hud.layers.back();
    auto camera = std::make_shared<engine::Transform>();
    camera->setLoc(from);
    // A camera at half scale sees half the screen in each direction, which fills the picture at
    // twice the size. Its location is the bottom-left corner of that part.
    camera->setScl(0.5, 0.5);
    layer->setCamera(camera);
    scene.layers.push_back(layer);
    // hud ends with this function, so its skeletons have to be handed over or the medals would be
    // gone before the picture is taken.
    scene.skeletons = hud.skeletons;
    return scene;
}

// The medal photo of a kind over the HUD, a second after it popped up, with the toast of
// the achievement it completes.
Scene medalShotPage(const std::string& kind, engine::Random& random) {
    // The medal's kind also serves as the achievement's key, so it must exist both in medal_shots
    // and in the achievements; at() throws otherwise.
    Scene scene = hudPage(random, kind);
    // A second screen layer, so that the photo lies over the HUD and its toast whatever their
    // priorities.
    LayerPtr layer = screenLayer(scene);
    const SkeletonObjectSettings& m = config.game.hud.medal_shots.at(kind);
    placeSkeleton(scene, layer, m.spine.file, m.spine.scale,
                  Vec2{SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2} + config.size.unpack(m.offset), optionsOf(m.spine),
                  resolved(m.spine, "idle"), 1.0);
    return scene;
}

// The main menu over the demo run: idle, or part way into its entrance with both switches off.
Scene menuPage(bool switchesOff, engine::Random& random) {
    Scene scene = composeEnvironment("finland", 600, FINLAND_START, random);
    LayerPtr layer = screenLayer(scene);
    const MenuConfig& m = config.game.menu;
    placeSkeleton(scene, layer, m.logo.spine, m.logo.scale,
                  {u(m.logo.position.x), SCREEN_HEIGHT + u(m.logo.position.y)}, {},
                  m.logo.animations.at(switchesOff ? "assemble" : "idle"), switchesOff ? 0.6 : 0.5);
    spine::SkeletonOptions o;
    o.strings = m.buttons.strings;
    // The first phrase is always taken, so the picture does not vary with the random numbers; the
    // list must not be empty.
    const auto& phrase = m.random_phrases.front();
    // Both tags of a pair get the same words, since they are two copies of one text.
    for (const char* tag : {"AHOY", "AHOY_SH"}) o.strings[tag] = phrase[0];
    for (const char* tag : {"DREAM", "DREAM_SH"}) o.strings[tag] = phrase[1];
    o.offsets = m.buttons.offsets;
    o.ignoreText = m.buttons.ignoreText;
    auto buttons = placeSkeleton(scene, layer, m.buttons.spine, m.buttons.scale,
                                 config.size.unpack(m.buttons.position) + m.buttons.positionAddAbs, o,
                                 m.buttons.animations.at(switchesOff ? "assemble" : "idle"), switchesOff ? 1.25 : 0.8);
    // The icons are swapped after the entrance has been applied, so the pose cannot undo the
    // change; the transforms are then brought up to date.
    if (buttons && switchesOff) {
        buttons->setAttachment("mm_btn_sound_icon", "sound_off");
        buttons->setAttachment("mm_btn_music_icon", "music_off");
        buttons->updateWorldTransform();
    }
    return scene;
}

// One first-time hint as the tutorial shows it: over the obstacle of its class (or the screen's
// centre for the characters), the tint, the tablet with its texts and the finger mid-gesture.
Scene tutorialPage(const std::string& name, const FtueClass& cls, engine::Random& random) {
    // A hint with a finger gesture is about an obstacle; one without is about a character and
    // stays at the centre of the screen.
    const bool obstacle = cls.finger.has_value();
    const ObjectKind* kind = nullptr;
    // Takes the first object of the class that has a skeleton; later matches do not replace it.
    for (const auto& [id, k] : config.game.objects)
        if (k.ftue_class == name && k.spine && !kind) kind = &k;
    // These four are shown on the Sochi track, the rest over Finland.
    const bool sochi = name == "camera" || name == "fence" || name == "schlagbaum" || name == "washer";
    Scene scene = sochi ? composeEnvironment("sochi-track", 9000, SOCHITRACK_START, random)
                        : composeEnvironment("finland", 9000, FINLAND_START, random);
    LayerPtr world = screenLayer(scene);
    Vec2 point{SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2};
    if (obstacle && kind) {
        Vec2 at{SCREEN_WIDTH * 0.62 + u(kind->offset.x), u(kind->offset.y) + SCENE_PADDING};
        placeSkeleton(scene, world, kind->spine->file, kind->spine->scale, at, {}, firstAnimation(*kind, "idle"), 0.3);
        // The hint points at the obstacle plus the class's own offset, and the tint and the finger
        // are both placed from here. If no object matched, the point stays at the centre.
        point = at + Vec2{u(cls.offset_x.value_or(0)), u(cls.offset_y.value_or(0))};
    }
    LayerPtr layer = screenLayer(scene);
    const FtueSkeletons& sk = config.game.ftue.skeletons;
    placeSkeleton(scene, layer, sk.tinter.spine.file, sk.tinter.spine.scale,
                  point + config.size.unpack(sk.tinter.offset), optionsOf(sk.tinter.spine), cls.tint_appear, 10);
    spine::SkeletonOptions tablet = optionsOf(sk.tablet.spine);
    // Set after optionsOf(), so these texts replace any configured ones and the other strings
    // stay.
    tablet.strings["FTUE_TITLE"] = cls.title;
    tablet.strings["FTUE_DISCRIPTION"] = cls.description;
    placeSkeleton(scene, layer, sk.tablet.spine.file, sk.tablet.spine.scale,
                  Vec2{SCREEN_WIDTH / 2, SCREEN_HEIGHT} + config.size.unpack(sk.tablet.offset), tablet, cls.appear, 10);
    if (obstacle) {
        // Swipes are shown a little later into their animation than taps, 0.6 against 0.4 seconds.
        bool swipe = *cls.finger != "tap" && *cls.finger != "double_tap";
        placeSkeleton(scene, layer, sk.finger.spine.file, sk.finger.spine.scale,
                      point + config.size.unpack(sk.finger.offset), optionsOf(sk.finger.spine),
                      resolved(sk.finger.spine, *cls.finger), swipe ? 0.6 : 0.4);
    }
    return scene;
}

// Every HUD image, powerup and achievement picture and hint arrow, each in a cell with its name.
std::vector<Scene> iconSheets(const std::vector<AssetEntry>& entries) {
    std::vector<Scene> pages;
    const std::vector<std::string> prefixes = {"hud/", "powerups/", "achievements/", "spine/ftue/strelka",
                                               "spine/upgrades_screen/circle"};
    // Forty-eight cells a page, eight across and six down.
    const double cell = SCREEN_WIDTH / 8, cellH = SCREEN_HEIGHT / 6;
    int n = 0;
    auto font = assetService().font(config.fonts.default_);
    for (const AssetEntry& e : entries) {
        if (e.kind != "image") continue;
        // rfind with position 0 can only match at the start, so this tests whether the path begins
        // with one of the prefixes.
        if (std::none_of(prefixes.begin(), prefixes.end(),
                         [&](const std::string& p) { return e.path.rfind(p, 0) == 0; }))
            continue;
        if (n % 48 == 0) {
            pages.emplace_back();
            LayerPtr layer = screenLayer(pages.back());
            auto ground = std::make_shared<engine::ScriptDeck>();
            ground->setBounds({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
            ground->setDraw([](engine::Pen& pen) {
                pen.setColor(0.62f, 0.68f, 0.74f);
                pen.fillRect({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
            });
            auto prop = std::make_shared<engine::Prop>();
            prop->setDeck(ground);
            prop->setPriority(-1e9);
            layer->insertProp(prop);
        }
        LayerPtr layer = pages.back().layers.front();
        // The picture with n = 50 is the third cell of the second page: 50 % 48 = 2, so column 2
        // of row 0.
        int i = n % 48, col = i % 8, row = i / 8;
        Vec2 centre{cell * (col + 0.5), SCREEN_HEIGHT - cellH * (row + 0.5)};
        // Long pictures are shown at their width across the cell; the others at most a cell across.
        Vec2 size = e.size.value_or(Vec2{256, 256});
        // The factor that fits both the width and the height, less a margin and the label's strip.
        double k = std::min((cell - 14) / u(size.x), (cellH - 30) / u(size.y));
        // Small pictures are enlarged at most 2.5 times. The picture sits 6 above the middle to
        // make room for its name.
        placeImage(layer, e.path, size * std::min(k, 2.5), {centre.x, centre.y + 6});
        auto label = std::make_shared<engine::TextBox>();
        label->setFont(font);
        label->setTextSize(11);
        label->setRect(centre.x - cell / 2, centre.y - cellH / 2 + 2, centre.x + cell / 2, centre.y - cellH / 2 + 16);
        label->setString(std::filesystem::path(e.path).filename().string());
        layer->insertProp(label);
        ++n;
    }
    return pages;
}

// The render list has to be set before the frame is drawn, and the screenshot reads that frame. A
// picture that cannot be written is reported, and the run goes on with the next.
void shoot(Game& game, const Scene& scene, const std::string& path) {
    game.engine().setRenderList(scene.layers);
    game.frame();
    if (game.engine().platform().screenshot(path))
        std::printf("wrote %s\n", path.c_str());
    else
        std::fprintf(stderr, "could not write %s\n", path.c_str());
}
}  // namespace

int main(int argc, char** argv) {
    std::string out = ".", bundle;
    std::vector<std::string> only;
    bool sheets = true, environments = true, screens = true, overlays = true;
    double distance = 9000;
    // An option that needs a value but comes last fails its i + 1 < argc test and falls through to
    // the usage text, like an unknown option.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--bundle" && i + 1 < argc)
            bundle = argv[++i];
        else if (a == "--env" && i + 1 < argc)
            only.push_back(argv[++i]);
        else if (a == "--distance" && i + 1 < argc)
            distance = std::stod(argv[++i]);
        else if (a == "--no-sheets")
            sheets = false;
        else if (a == "--sheets-only")
            environments = screens = overlays = false;
        else if (a == "--screens-only")
            environments = sheets = overlays = false;
        else if (a == "--overlays-only")
            environments = sheets = screens = false;
        else {
            std::fprintf(stderr,
                         "usage: skipreview [--out DIR] [--bundle DIR] [--env NAME]... [--distance UNITS] "
                         "[--no-sheets] [--sheets-only] [--screens-only] [--overlays-only]\n");
            return 2;
        }
    }
    std::filesystem::create_directories(out);
    GameOptions options;
    options.headless = true;
    options.renderOffscreen = true;
    // A fixed seed makes the scattered objects repeatable. The generator runs on from picture to
    // picture, so leaving one out, for instance with --env, can change the objects in later ones.
    options.seed = 11;
    if (!bundle.empty()) options.bundle = bundle;
    // The game's own documents go to the temporary directory, apart from the pictures.
    options.documents = std::filesystem::temp_directory_path().string() + "/";
    Game game(options);
    // The loading screen reads every atlas; after it the bundle is served as in a run.
    for (int i = 0; i < 600 && game.controller().mode() != "menu"; ++i) game.frame();

    struct EnvShot {
        // Differs from env where one environment has several pictures, as the airport does; --env
        // compares env, so "airport" selects all of them.
        std::string name;  // the picture's name
        std::string env;
        double start;     // track position where the environment begins
        double distance;  // design units into it
    };
    std::vector<EnvShot> shots = {{"finland", "finland", FINLAND_START, distance},
                                  {"mountains", "mountains", MOUNTAINS_START, distance},
                                  {"colombia-forest", "colombia-forest", COLOMBIAFOREST_START, distance},
                                  {"colombia-meadow", "colombia-meadow", COLOMBIAMEADOW_START, distance},
                                  {"sochi-meadow", "sochi-meadow", SOCHIMEADOW_START, distance},
                                  {"sochi-track", "sochi-track", SOCHITRACK_START, distance}};
    // The airport's pieces lie along its whole length: the hall, the x-ray machine, the exit.
    for (double d : {1500.0, 4800.0, 8000.0})
        shots.push_back({"airport_" + std::to_string(static_cast<int>(d)), "airport",
                         MOUNTAINS_START + MOUNTAINS_LEN - AIRPORT_LOFFSET, d});
    if (environments) {
        for (const auto& shot : shots) {
            if (!only.empty() && !std::count(only.begin(), only.end(), shot.env)) continue;
            Scene scene = composeEnvironment(shot.env, shot.distance, shot.start, game.engine().random);
            shoot(game, scene, out + "/env_" + shot.name + ".png");
        }
    }
    if (sheets) {
        auto pages = contactSheets(requiredAssets());
        for (size_t i = 0; i < pages.size(); ++i)
            shoot(game, pages[i], out + "/sheet_" + std::to_string(i + 1) + ".png");
    }
    if (screens) {
        for (const ScreenShot& shot : screenShots()) {
            Scene scene = composeEnvironment("finland", distance, FINLAND_START, game.engine().random);
            auto layer = std::make_shared<Layer>();
            layer->setViewport(MAIN_VIEWPORT);
            // Kept in a variable because the upgrade lines are placed from the same point as their
            // panel.
            const Vec2 at = screenPlace(*shot.settings);
            if (auto s = screenSkeleton(shot, layer, at)) scene.skeletons.push_back(s);
            // The lines are skeletons of their own and are added after the panel to the same
            // layer.
            if (shot.settings == &config.game.dialogs.upgrades_screen) addUpgradeLines(scene, layer, at);
            scene.layers.push_back(layer);
            shoot(game, scene, out + "/screen_" + shot.name + ".png");
        }
    }
    if (overlays) {
        shoot(game, hudPage(game.engine().random, std::nullopt), out + "/hud.png");
        // The two calls take the top-left and the top-right quarter of the screen.
        shoot(game, hudZoomPage({0, SCREEN_HEIGHT / 2}, game.engine().random), out + "/hud_zoom_left.png");
        shoot(game, hudZoomPage({SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2}, game.engine().random),
              out + "/hud_zoom_right.png");
        for (const char* kind : {"bronze", "silver", "gold"})
            shoot(game, medalShotPage(kind, game.engine().random), out + "/hud_medal_" + kind + ".png");
        shoot(game, menuPage(false, game.engine().random), out + "/menu.png");
        shoot(game, menuPage(true, game.engine().random), out + "/menu_entrance.png");
        // One picture for each hint class in the config, so a new class shows up here without a
        // change to this code.
        for (const auto& [name, cls] : config.game.ftue.classes)
            shoot(game, tutorialPage(name, cls, game.engine().random), out + "/tutorial_" + name + ".png");
        auto icons = iconSheets(requiredAssets());
        for (size_t i = 0; i < icons.size(); ++i)
            shoot(game, icons[i], out + "/icons_" + std::to_string(i + 1) + ".png");
    }
    return 0;
}
