/*
 * Works out from the configuration which bundle files the game needs and what it will ask of them,
 * as a list or as JSON lines. requiredAssets passes one Collector through the add functions, which
 * walk levels, skier, screens and HUD and record files, slots, skins, animations and texts. The
 * Collector keeps one entry per kind and path, so several users of a file add to the same one, and
 * sorted() then hands out ordered copies. Names that the settings do not hold are written out here
 * by hand and have to be kept in step with the code that uses them.
 */
#include "config/AssetQuery.h"

#include <algorithm>
#include <ostream>
#include <set>

#include <nlohmann/json.hpp>

#include "config/Config.h"

namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // The slash stays on: "spine/brek/a.json" gives "spine/brek/", so as a prefix it cannot match
    // a neighbour such as "spine/brek2/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// With a start position of 0, rfind can match only at the beginning and does not search the rest
// of the string.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The generator and `ski --list-assets` ask before any start-up: the data loads on first use
// with the screen as it stands (the desktop's by default).
void ensureLoaded() {
    // Costs only the check once the data is loaded, so atlasForImage can call it again for each
    // image collected.
    if (!configModuleLoaded()) {
        loadConfigModule();
    }
}

void addUnique(std::vector<std::string>& list, const std::string& value) {
    // The order of insertion does not matter to the result, as sorted() orders the name lists at
    // the end.
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

template <typename Map>
void addValues(std::vector<std::string>& list, const Map& map) {
    for (const auto& [key, value] : map) {
        addUnique(list, value);
    }
}

template <typename Map>
void addKeys(std::vector<std::string>& list, const Map& map) {
    for (const auto& [key, value] : map) {
        addUnique(list, key);
    }
}

// Collects entries, merging what several users ask of the same file.
class Collector {
public:
    // Creates the entry on first request. A map does not move its nodes, so a caller may hold the
    // reference while other entries are added. The kind is part of the key: one path asked for as
    // two kinds gives two entries.
    AssetEntry& entry(const std::string& kind, const std::string& path) {
        const auto key = std::make_pair(kind, path);
        auto it = _entries.find(key);
        if (it == _entries.end()) {
            AssetEntry e;
            e.kind = kind;
            e.path = path;
            it = _entries.emplace(key, e).first;
        }
        return it->second;
    }

    void image(const std::string& path, std::optional<engine::Vec2> size = std::nullopt) {
        AssetEntry& e = entry("image", path);
        e.atlas = atlasForImage(path);
        // Drawn at several sizes, the picture is made for the largest.
        if (size && (!e.size || size->x * size->y > e.size->x * e.size->y)) {
            // Sizes compare by area, and the winner is stored whole: 120 x 100 (12000) replaces
            // 200 x 50 (10000) and the result is not 200 x 100. A request without a size leaves
            // the stored one alone.
            e.size = size;
        }
    }

    AssetEntry& skeleton(const std::string& path) {
        AssetEntry& e = entry("skeleton", path);
        if (!e.atlas) {
            e.atlas = _skeletonAtlas(path);
        }
        return e;
    }

    // The map is already ordered by kind and then path, so only the name lists need sorting; they
    // were filled in order of use. Sorting copies leaves the collector unchanged.
    std::vector<AssetEntry> sorted() const {
        std::vector<AssetEntry> out;
        for (const auto& [key, e] : _entries) {
            AssetEntry copy = e;
            for (auto* list : {&copy.slots, &copy.skins, &copy.animations, &copy.texts}) {
                std::sort(list->begin(), list->end());
            }
            for (auto& [slot, names] : copy.attachments) {
                std::sort(names.begin(), names.end());
            }
            out.push_back(copy);
        }
        return out;
    }

private:
    // Skeletons draw from the atlas beside them; a few keep theirs in a sub-folder.
    static std::optional<std::string> _skeletonAtlas(const std::string& path) {
        // Looked up before the folder rule, which wants an atlas in the very same folder:
        // "spine/brek/Rocket/" is not "spine/brek/", so the rule would miss these.
        static const std::map<std::string, std::string> OWN = {
            {"spine/brek/brek_rocket.json", "spine/brek/Rocket/rocket_atlas.json"},
            {"spine/xray/brek_xray.json", "spine/xray/Brek_Xray/brek_xray.json"},
            {"spine/competitors/vantrel.json", "spine/competitors/Vantrel/vantrel_atlas.json"},
        };
        if (const auto it = OWN.find(path); it != OWN.end()) {
            return it->second;
        }
        for (const auto& atlas : config.atlases) {
            // The folders must be equal here, while atlasForImage also accepts a parent folder.
            // The first such atlas in the configuration's order is taken, and a skeleton at the
            // bundle root gets none.
            if (folderOf(atlas.path) == folderOf(path) && !folderOf(path).empty()) {
                return atlas.path;
            }
        }
        return std::nullopt;
    }

    std::map<std::pair<std::string, std::string>, AssetEntry> _entries;
};

// The animations map is read for its values, the text maps for their keys, which are the text
// tags. A tag that appears in just one of strings, offsets or text_size is still collected.
void addDialog(Collector& c, const DialogSettings& d) {
    AssetEntry& e = c.skeleton(d.spine);
    addValues(e.animations, d.animations);
    for (const auto& group : d.highlighting) {
        for (const auto* list : {&group.tappable, &group.highlight, &group.zoom}) {
            for (const auto& slot : *list) {
                addUnique(e.slots, slot);
            }
        }
    }
    for (const auto& slot : d.ignoreText) {
        addUnique(e.slots, slot);
    }
    addKeys(e.texts, d.strings);
    addKeys(e.texts, d.offsets);
    addKeys(e.texts, d.text_size);
}

void addSkeletonObject(Collector& c, const SkeletonObjectSettings& s) {
    AssetEntry& e = c.skeleton(s.spine.file);
    addValues(e.animations, s.spine.animations);
    addKeys(e.texts, s.spine.strings);
    addKeys(e.texts, s.spine.offsets);
    addKeys(e.texts, s.spine.text_size);
}

void addLevels(Collector& c, const GameConfig& game) {
    for (const auto& layer : game.parallaxes) {
        if (layer.background) {
            c.image(layer.background->image, layer.background->size);
        }
    }
    for (const auto& [name, kind] : game.objects) {
        // Each state's picture is asked for at the kind's one size; when kinds share a file,
        // image() keeps the larger.
        for (const auto& [state, path] : kind.images) {
            c.image(path, kind.size);
        }
        if (kind.spine) {
            AssetEntry& e = c.skeleton(kind.spine->file);
            // A role holds a list of animation names here, not a single one as in the dialogs, so
            // addValues does not fit.
            for (const auto& [role, names] : kind.spine->animations) {
                for (const auto& n : names) {
                    addUnique(e.animations, n);
                }
            }
            if (kind.spine->skin) {
                addUnique(e.skins, *kind.spine->skin);
            }
            // The magnet fades a coin's "coin" slot as it flies to the skier.
            if (kind.class_ == "TapCoin") {
                addUnique(e.slots, "coin");
            }
        }
    }
}

void addSkier(Collector& c, const GameConfig& game) {
    const auto& s = game.skier;
    // Gathered before the skeletons are visited because both of them must carry the skins of all
    // environments.
    std::vector<std::string> skins;
    for (const auto& [name, env] : game.envs) {
        if (env.skier) {
            addUnique(skins, *env.skier);
        }
    }
    const auto& a = s.default_speed.animations;
    // The lists hold roles, not animation names; at() below looks up the configured name of each
    // role in the default speed's animations.
    const std::vector<std::pair<std::string, std::vector<std::string>>> skeletons = {
        {s.spine, {"running", "obstacle_hit", "death", "death_idle", "death_finish"}},
        {s.spine_ffwd, {"running_ffwd", "running_ffwd_end"}},
    };
    for (const auto& [file, roles] : skeletons) {
        AssetEntry& e = c.skeleton(file);
        for (const auto& role : roles) {
            addUnique(e.animations, a.at(role));
        }
        for (const auto& skin : skins) {
            addUnique(e.skins, skin);
        }
        // Hats and the medal are shown and hidden by slot on whichever skeleton is current.
        for (const auto& [hat, slots] : s.hats.slots) {
            for (const auto& slot : slots) {
                addUnique(e.slots, slot);
            }
        }
        addUnique(e.slots, "medals");
        addUnique(e.slots, "ribbon");
        // Set as a whole list, not appended, so visiting the same skeleton twice would not double
        // the keys.
        e.attachments["medals"] = {"Medal/gold_medal", "Medal/silver_medal", "Medal/bronze_medal"};
    }
    // Only the s.spine skeleton gets this table from skin to image atlas; the entry for
    // s.spine_ffwd lists the same skins without it.
    c.skeleton(s.spine).skin_atlases = {{"finland", "spine/brek/Brek_Finland/brek_finland.json"},
                                        {"colombia", "spine/brek/Brek_Colombia/brek_colombia.json"},
                                        {"sochi", "spine/brek/Brek_Sochi/brek_sochi.json"}};
    for (const auto& [kind, chaser] : s.chaser_types) {
        addSkeletonObject(c, chaser);
    }
    addSkeletonObject(c, s.magnet_indicator);

    addValues(c.skeleton(game.coach.spine).animations, game.coach.animations);
    for (const auto& competitor : game.competitors) {
        AssetEntry& e = c.skeleton(competitor.spine);
        addValues(e.animations, competitor.animations);
        if (competitor.skin) {
            addUnique(e.skins, *competitor.skin);
        }
    }
}

void addScreens(Collector& c, const GameConfig& game) {
    const auto& d = game.dialogs;
    // Screens known to d.screens() are covered by their settings alone; a new one needs lines
    // below only for names its settings do not mention.
    for (const DialogSettings* screen : d.screens()) {
        addDialog(c, *screen);
    }
    // Slots and texts that the screens' code reaches beyond their settings.
    AssetEntry& start = c.skeleton(d.start_screen.spine);
    for (const char* slot : {"amount_upgrades", "amount_upgrades_ad", "_text-AMOUNT_UPGRADES-cc"}) {
        addUnique(start.slots, slot);
    }
    // For i = 2 this asks for "button_plus_2_ad", "_text-PRICE_2-rc" and "coin_2".
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        for (const auto& slot : {"button_plus_" + n + "_ad", "_text-PRICE_" + n + "-rc", "coin_" + n}) {
            addUnique(start.slots, slot);
        }
    }
    AssetEntry& line = c.skeleton(d.upgrade_line.spine);
    for (const char* slot : {"icon_upgrades", "button_buy", "button_buy_ad", "coin"}) {
        addUnique(line.slots, slot);
    }
    // Asks for circle_1 to circle_5, both ends included.
    for (int i = 1; i <= 5; ++i) {
        addUnique(line.slots, "circle_" + std::to_string(i));
    }
    // Tags go into the list letter for letter, so UPDATE_DISCRIPTION_1 must keep its spelling:
    // another one would ask for a different tag.
    for (const char* tag : {"UPDATE_DISCRIPTION_1", "UPDATE_DISCRIPTION_2", "PRICE"}) {
        addUnique(line.texts, tag);
    }
    for (const char* tag : {"EXTRA_INFO", "GO", "NEVER_GIVE_UP", "SCORE", "DISTANCE", "YOUR_BEST", "STAT1", "STAT2"}) {
        addUnique(c.skeleton(d.win_screen.spine).texts, tag);
    }
    // Named without a size, so the entry carries none unless another user of the file gives one.
    c.image("spine/upgrades_screen/circle.png");

    const auto& m = game.menu;
    addValues(c.skeleton(m.logo.spine).animations, m.logo.animations);
    AssetEntry& buttons = c.skeleton(m.buttons.spine);
    addValues(buttons.animations, m.buttons.animations);
    for (const auto& group : m.highlighting) {
        // Only the tappable and zoom slots are taken from the menu's groups, whereas addDialog
        // also takes the highlight slots.
        for (const auto* list : {&group.tappable, &group.zoom}) {
            for (const auto& slot : *list) {
                addUnique(buttons.slots, slot);
            }
        }
    }
    for (const auto& slot : m.buttons.ignoreText) {
        addUnique(buttons.slots, slot);
    }
    for (const char* slot : {"mm_music_btn", "mm_sound_btn", "mm_btn_sound_icon", "mm_btn_music_icon"}) {
        addUnique(buttons.slots, slot);
    }
    // Each icon slot needs the pictures of both its states, on and off, under these attachment
    // keys.
    buttons.attachments["mm_btn_sound_icon"] = {"sound_on", "sound_off"};
    buttons.attachments["mm_btn_music_icon"] = {"music_on", "music_off"};
    addKeys(buttons.texts, m.buttons.strings);
    addKeys(buttons.texts, m.buttons.offsets);

    const auto& f = game.ftue;
    addSkeletonObject(c, f.skeletons.tablet);
    addSkeletonObject(c, f.skeletons.finger);
    addSkeletonObject(c, f.skeletons.tinter);
    // Each class names animations of two different files: appear and disappear belong to the
    // tablet, the two tint ones to the tinter. Repeats across classes are dropped by addUnique.
    for (const auto& [name, cls] : f.classes) {
        addUnique(c.skeleton(f.skeletons.tablet.spine.file).animations, cls.appear);
        addUnique(c.skeleton(f.skeletons.tablet.spine.file).animations, cls.disappear);
        addUnique(c.skeleton(f.skeletons.tinter.spine.file).animations, cls.tint_appear);
        addUnique(c.skeleton(f.skeletons.tinter.spine.file).animations, cls.tint_disappear);
    }
    for (const char* tag : {"FTUE_TITLE", "FTUE_DISCRIPTION"}) {
        addUnique(c.skeleton(f.skeletons.tablet.spine.file).texts, tag);
    }
    for (const auto& [gesture, hint] : f.hints) {
        c.image(hint.image, hint.size);
    }
}

void addHud(Collector& c, const GameConfig& game) {
    const auto& h = game.hud;
    for (const auto& e : h.elements) {
        if (e.image) {
            c.image(*e.image, e.size);
        }
    }
    for (const auto* group : {&h.medals, &h.medal_shots}) {
        for (const auto& [kind, medal] : *group) {
            addSkeletonObject(c, medal);
        }
    }
    addSkeletonObject(c, h.achievement_toast);
    // Not part of the toast's settings, so it is added to the entry that addSkeletonObject has
    // just filled.
    addUnique(c.skeleton(h.achievement_toast.spine.file).slots, "achievement_icon");
    // Achievement, powerup and upgrade icons come without a design size; their entries have one
    // only if the same picture is also asked for elsewhere with a size.
    for (const auto& [id, row] : game.achievements) {
        c.image(row.icon);
    }
    for (const auto& p : game.powerups) {
        c.image(p.icon);
    }
    for (const auto& u : game.upgrades) {
        c.image(u.icon);
    }
}

}  // namespace

std::optional<std::string> atlasForImage(const std::string& path) {
    ensureLoaded();
    if (path.find('/') == std::string::npos) {
        // Level pictures at the bundle root, by the atlas that names how they begin, their
        // static backdrops together; the airport's are plain files.
        const AtlasEntry* level = nullptr;
        const AtlasEntry* backdrops = nullptr;
        for (const auto& atlas : config.atlases) {
            if (atlas.backdrops) {
                backdrops = &atlas;
            }
            // There is no break, so if prefixes of several atlases fit, the last such atlas in the
            // configuration's order wins.
            for (const auto& prefix : atlas.pictures) {
                if (startsWith(path, prefix)) {
                    level = &atlas;
                }
            }
        }
        if (!level) {
            return std::nullopt;
        }
        // A backdrop must first have matched a level prefix, or the function has already returned.
        // Then "_00_background" anywhere in its name sends it to the backdrops atlas, if one is
        // configured; other pictures stay with their level's atlas.
        return backdrops && path.find("_00_background") != std::string::npos ? backdrops->path : level->path;
    }
    std::optional<std::string> best;
    for (const auto& atlas : config.atlases) {
        const std::string folder = folderOf(atlas.path);
        // For "spine/brek/Rocket/a.png" both "spine/brek/" (11 characters) and
        // "spine/brek/Rocket/" (18) fit, and the longer wins. On equal length the earlier atlas
        // stays, as the comparison is strict.
        if (!folder.empty() && startsWith(path, folder) && (!best || folder.size() > folderOf(*best).size())) {
            best = atlas.path;
        }
    }
    return best;
}

std::vector<AssetEntry> requiredAssets() {
    ensureLoaded();
    Collector c;
    c.entry("font", config.fonts.default_);
    c.entry("font", config.fonts.style);
    for (const auto& atlas : config.atlases) {
        // Every configured atlas is listed, even one that no collected picture leads to.
        c.entry("atlas", atlas.path).strong = atlas.strong;
    }
    c.image(config.default_texture);
    // The swipe trail is a 10 x 10 pixel quad, whatever the scene size.
    c.image("swipe.png");
    c.image(config.game.loading.image0, config.game.loading.size);
    c.image(config.game.loading.image1, config.game.loading.size);
    addLevels(c, config.game);
    addSkier(c, config.game);
    addScreens(c, config.game);
    addHud(c, config.game);
    // Entries go by file name, not by sound key, so keys that share a file, such as "click" and
    // "obstacleBad", yield one entry.
    for (const auto& [key, sound] : config.audio.sounds) {
        c.entry("sound", sound.filename);
    }
    for (const auto& [key, music] : config.audio.music) {
        c.entry("music", music.filename);
    }
    return c.sorted();
}

void printAssetList(std::ostream& out) {
    for (const auto& e : requiredAssets()) {
        // The ordered variant prints fields in the order they are set here; the plain json type
        // would sort them by name.
        nlohmann::ordered_json j;
        j["kind"] = e.kind;
        j["path"] = e.path;
        if (e.size) {
            j["size"] = {e.size->x, e.size->y};
        }
        if (e.atlas) {
            j["atlas"] = *e.atlas;
        }
        // Tests whether the flag is set, not whether it is true, so a false is printed as well.
        // Fields that are unset or empty are left out of the line altogether.
        if (e.strong) {
            j["strong"] = *e.strong;
        }
        const std::pair<const char*, const std::vector<std::string>*> lists[] = {
            {"slots", &e.slots}, {"skins", &e.skins}, {"animations", &e.animations}, {"texts", &e.texts}};
        for (const auto& [name, list] : lists) {
            if (!list->empty()) {
                j[name] = *list;
            }
        }
        if (!e.attachments.empty()) {
            j["attachments"] = e.attachments;
        }
        if (!e.skin_atlases.empty()) {
            j["skin_atlases"] = e.skin_atlases;
        }
        // dump() without an indent puts the object on a single line and escapes line breaks inside
        // strings, which keeps the output at one object a line.
        out << j.dump() << '\n';
    }
}
