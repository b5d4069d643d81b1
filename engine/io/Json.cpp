/*
 * Turns the parser's discarded result into an empty optional, without exceptions.
 */
#include "engine/io/Json.h"

namespace engine {

std::optional<Json> parseJson(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace engine
