#include "config/levels/LayerDescription.h"

#include <algorithm>
#include <string_view>

// Without a "#", find gives npos and substr returns the whole name.
std::string layerEnvName(const std::string& envName) { return envName.substr(0, envName.find('#')); }

bool LayerDescription::belongsTo(const std::string& envName) const {
    // A view, not layerEnvName's copy: the switch asks this of every layer in the table.
    const std::string_view base = std::string_view(envName).substr(0, envName.find('#'));
    return std::any_of(env.begin(), env.end(), [&](const std::string& e) { return e == "all" || e == base; });
}

bool LayerDescription::namesEnv(const std::string& envName) const {
    return std::find(env.begin(), env.end(), envName) != env.end();
}
