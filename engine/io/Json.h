#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses text; nothing when it is not JSON or nests objects and arrays more than `maxDepth`
// deep (`{"a":[1]}` is two deep), which `tooDeep` then tells apart. Never throws. Copying,
// comparing and writing a value recurse once per level, so every reader of outside data bounds
// the depth here, before anything is built.
std::optional<Json> parseJson(const std::string& text, int maxDepth, bool* tooDeep = nullptr);

}  // namespace engine
