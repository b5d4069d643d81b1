/*
 * Matches layers to environment names, either by the base name or exactly.
 */
#include "config/levels/LayerDescription.h"

#include <algorithm>

// Without a "#", find gives npos and substr returns the whole name.
std::string layerEnvName(const std::string& envName) { return envName.substr(0, envName.find('#')); }

bool LayerDescription::belongsTo(const std::string& envName) const {
    const std::string base = layerEnvName(envName);
    return std::any_of(env.begin(), env.end(), [&](const std::string& e) { return e == "all" || e == base; });
}

bool LayerDescription::namesEnv(const std::string& envName) const {
    return std::find(env.begin(), env.end(), envName) != env.end();
}
