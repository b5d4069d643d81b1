/*
 * Checks the assembled level data and collects every problem as text instead of stopping at the
 * first. The environment chain comes first, then each layer's environment names, then each of its
 * spawn rows. An empty result means that none of these checks found a problem. Nothing in the game
 * data is changed.
 */
#include "config/levels/LevelValidation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Steps k * distance of a row's grid (from the layer's start) that fall inside [start, ends).
long long stepsInWindow(const SpawnRow& row) {
    const double lo = row.start.value_or(0);
    const double hi = *row.ends;
    const long long first = static_cast<long long>(std::ceil(lo / row.distance));
    const long long last = static_cast<long long>(std::ceil(hi / row.distance)) - 1;
    return std::max(0LL, last - first + 1);
}

// Labels a layer in messages, for example "layer colombia-forest,colombia-meadow order 10.5". The
// order is included because several layers can share an environment.
std::string where(const LayerDescription& layer) {
    std::string envs;
    for (const auto& e : layer.env) {
        envs += (envs.empty() ? "" : ",") + e;
    }
    char order[32];
    std::snprintf(order, sizeof order, "%g", layer.order);
    return "layer " + envs + " order " + order;
}

void checkChain(const GameConfig& game, std::vector<std::string>& problems) {
    // The entry point is checked apart from the links, since it need not be the next of any entry.
    if (!game.env(game.first_env)) {
        problems.push_back("Unknown environment " + game.first_env + " (first_env)");
    }
    for (const auto& [name, entry] : game.envs) {
        if (!game.env(entry.next)) {
            problems.push_back("Unknown environment " + entry.next + " (next of " + name + ")");
        }
    }
}

void checkRow(const GameConfig& game, const LayerDescription& layer, const SpawnRow& row,
              std::vector<std::string>& problems) {
    if (row.distance <= 0) {
        problems.push_back(where(layer) + ": a row without a positive distance");
    }
    // Equal bounds are reported too, as such a window holds no step. A window open at either side
    // passes.
    if (row.start && row.ends && *row.start >= *row.ends) {
        problems.push_back(where(layer) + ": a window that ends before it starts");
    }
    for (const auto& name : row.objects) {
        const ObjectKind* kind = game.object(name);
        if (!kind) {
            problems.push_back(where(layer) + ": Cannot find object settings for objec type: " + name);
            // The checks below read through kind, so an unknown name must stop here.
            continue;
        }
        // The class picks the y range in the layer, so a kind without a class, or with one the
        // layer lacks, has no height to spawn at.
        if (!kind->offset_class || !layer.object_offsets.count(*kind->offset_class)) {
            problems.push_back(where(layer) + ": no offset range for " + name);
        }
    }
    const bool pedestal = std::find(row.objects.begin(), row.objects.end(), "pedestal") != row.objects.end();
    // The test for ends must stay first, because stepsInWindow dereferences it. Less than 100
    // percent could place none, and jitter could move the pedestal off its mark.
    if (pedestal && (!row.ends || row.probability < 100 || row.jitter != 0 || stepsInWindow(row) != 1)) {
        problems.push_back(where(layer) + ": a pedestal row that does not place exactly one pedestal");
    }
}

}  // namespace

std::vector<std::string> validateLevelData(const GameConfig& game) {
    std::vector<std::string> problems;
    checkChain(game, problems);
    for (const auto& layer : game.parallaxes) {
        if (layer.env.empty()) {
            problems.push_back(where(layer) + ": no environment");
        }
        for (const auto& e : layer.env) {
            // "all" is a wildcard and not an environment, so it is not looked up.
            if (e != "all" && !game.env(e)) {
                problems.push_back(where(layer) + ": Unknown environment " + e);
            }
        }
        // Layers with only a background have no rows to check.
        if (layer.object_distribution) {
            for (const auto& row : *layer.object_distribution) {
                checkRow(game, layer, row, problems);
            }
        }
    }
    return problems;
}
