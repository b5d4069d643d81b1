#pragma once
#include <string>
#include <vector>

#include "config/GameConfig.h"

// Checks the invariants the world and the layers rely on and returns one line per problem:
// every kind a row names exists and has its offset class in the layer, every environment
// name of the chain and of the layers exists, windows are ordered, and each pedestal row
// places exactly one pedestal.
std::vector<std::string> validateLevelData(const GameConfig& game);
