/*
 * Works out which texture pages each layer description can draw and keeps those pages referenced
 * while they are needed. readAhead follows the chain of environments and requests their pages,
 * enter moves an environment from the ahead list to the live layers, and keep drops what neither
 * side wants. Pages of environments in `_ahead` are already in `_held`.
 */
#include "game/EnvPages.h"

#include <algorithm>
#include <set>

#include "config/Config.h"
#include "config/GameConstants.h"
#include "services/AssetService.h"

std::vector<std::string> EnvPages::_pagesOf(const LayerDescription& description) {
    std::set<std::string> pages;
    auto add = [&pages](const std::string& image) {
        const AtlasFrame* frame = assetService().atlasFrame(image);
        pages.insert(frame ? frame->image : image);
    };
    if (description.background) add(description.background->image);
    if (description.object_distribution)
        for (const SpawnRow& row : *description.object_distribution)
            for (const std::string& kind : row.objects)
                if (const ObjectKind* k = config.game.object(kind))
                    for (const auto& [state, image] : k->images) add(image);
    return {pages.begin(), pages.end()};
}

// Worked out once per description and cached by its address, so descriptions must not move. The
// returned reference survives later insertions, as map nodes stay in place.
const std::vector<std::string>& EnvPages::_pages(const LayerDescription& description) {
    auto known = _byLayer.find(&description);
    if (known != _byLayer.end()) return known->second;
    // A layer of every environment lives through the whole run: what it draws from one
    // environment's page (the pedestal of the medal races) it draws there, where that
    // environment's own layers hold the page.
    std::vector<std::string> pages;
    if (!description.namesEnv("all")) pages = _pagesOf(description);
    return _byLayer.emplace(&description, std::move(pages)).first->second;
}

void EnvPages::_hold(const std::vector<std::string>& pages) {
    for (const std::string& page : pages)
        if (!_held.count(page)) _held.emplace(page, assetService().readImageAhead(page));
}

void EnvPages::readAhead(const std::string& env, double past) {
    double end = 0;
    std::string name = env;
    // The step limit ends the walk when the `next` links form a circle.
    for (size_t step = 0; step < config.game.envs.size(); ++step) {
        const EnvEntry* entry = config.game.env(name);
        if (!entry) return;
        if (!_ahead.count(name)) {
            std::vector<std::string> pages;
            for (const LayerDescription& d : config.game.parallaxes)
                if (d.belongsTo(name))
                    for (const std::string& page : _pages(d))
                        if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
            _hold(pages);
            _ahead.emplace(name, std::move(pages));
        }
        end += entry->length;
        // The environment that ends the walk has already been requested. With `past + AIRPORT_LEN`
        // at 250 and lengths 100 and 300, each with an airport, the ends are 100 and 400, so the
        // walk stops at the second.
        if (entry->airport && end > past + AIRPORT_LEN) return;
        name = entry->next;
    }
}

void EnvPages::enter(const std::string& env, const std::vector<const LayerDescription*>& live) {
    // The environment leaves `_ahead` first, so from here only `live` can hold its pages: its
    // layers must already be in that list. An environment that was not ahead changes nothing.
    if (_ahead.erase(env)) keep(live);
}

void EnvPages::keep(const std::vector<const LayerDescription*>& live) {
    std::set<std::string> wanted;
    for (const LayerDescription* d : live) {
        const auto& pages = _pages(*d);
        wanted.insert(pages.begin(), pages.end());
        _hold(pages);
    }
    for (const auto& [env, pages] : _ahead) wanted.insert(pages.begin(), pages.end());
    // Dropping comes last, so a page shared by a departing and a remaining layer is not read
    // again.
    std::erase_if(_held, [&wanted](const auto& entry) { return !wanted.count(entry.first); });
}

void EnvPages::release() {
    _ahead.clear();
    _held.clear();
}
