#include "engine/io/Json.h"

namespace engine {

std::optional<Json> parseJson(const std::string& text, int maxDepth, bool* tooDeep) {
    bool deeper = false;
    // The parser itself keeps its levels on the heap; a container opened at `depth` enclosing
    // ones is dropped, with all it holds, before it is built.
    const Json::parser_callback_t bound = [&](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            deeper = true;
            return false;
        }
        return true;
    };
    Json j = Json::parse(text, bound, false);
    if (tooDeep) *tooDeep = deeper;
    if (deeper || j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace engine
