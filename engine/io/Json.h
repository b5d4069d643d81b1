#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses text; nothing when it is not JSON. Never throws.
std::optional<Json> parseJson(const std::string& text);

}  // namespace engine
