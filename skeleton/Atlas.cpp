/*
 * Reads a text atlas into one page and a list of regions, in a single pass from top to bottom.
 * parseLine turns a line into a key and a typed value; the constructor takes the first four lines
 * as the page header and attaches later values to the region named last. Unreadable files and
 * malformed numbers, pairs or filters raise SkeletonError.
 */
#include "skeleton/Atlas.h"

#include <map>
#include <variant>

#include "skeleton/SkeletonError.h"
#include "skeleton/utils.h"

namespace spine {

namespace {

// One parsed line: a name, or a key with its value (text, list of texts, or a boolean).
struct Entry {
    std::string key;
    std::variant<std::string, std::vector<std::string>, bool> value;
};

// A line without a colon becomes an entry with the key "name". Otherwise the first colon divides
// key from value, and a comma makes the value a list: "xy: 2, 34" gives xy with "2" and "34".
Entry parseLine(const std::string& line) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) return {"name", utils::trim(line)};
    Entry entry{utils::trim(line.substr(0, colon)), std::string()};
    std::string value = utils::trim(line.substr(colon + 1));
    if (value.find(',') != std::string::npos) {
        std::vector<std::string> pieces;
        for (const auto& piece : utils::split(value, ',')) pieces.push_back(utils::trim(piece));
        entry.value = pieces;
    } else if (value == "true" || value == "false") {
        entry.value = value == "true";
    } else {
        entry.value = value;
    }
    return entry;
}

double toNumber(const std::string& text) {
    try {
        // stod throws on text without a leading number and on values out of range; both are turned
        // into the atlas's own error. Text after the number is ignored.
        return std::stod(text);
    } catch (const std::exception&) {
        throw SkeletonError("Invalid atlas number: " + text);
    }
}

// The pair of a "12, 34" value.
std::pair<double, double> pairOf(const Entry& entry) {
    const auto* list = std::get_if<std::vector<std::string>>(&entry.value);
    // Pieces beyond the second are ignored.
    if (!list || list->size() < 2) throw SkeletonError("Invalid atlas value for " + entry.key);
    return {toNumber((*list)[0]), toNumber((*list)[1])};
}

}  // namespace

Atlas::Atlas(const std::string& path) {
    auto text = utils::readFile(path);
    if (!text) throw SkeletonError("Cannot read atlas file: " + path);
    std::vector<std::string> lines;
    // Blank lines go before any counting, so the header is the first four lines with content.
    for (const auto& line : utils::split(*text, '\n'))
        if (!utils::trim(line).empty()) lines.push_back(line);

    for (size_t i = 0; i < lines.size() && i < 4; ++i) {
        Entry entry = parseLine(lines[i]);
        if (entry.key == "name") {
            page.name = std::get<std::string>(entry.value);
        } else if (entry.key == "filter") {
            const auto* list = std::get_if<std::vector<std::string>>(&entry.value);
            if (!list || list->size() < 2) throw SkeletonError("Invalid atlas value for filter");
            auto minFilter = filterNamed((*list)[0]);
            auto maxFilter = filterNamed((*list)[1]);
            if (!minFilter || !maxFilter) throw SkeletonError("Invalid atlas value for filter");
            page.minFilter = *minFilter;
            page.maxFilter = *maxFilter;
        }
    }
    for (size_t i = 4; i < lines.size(); ++i) {
        Entry entry = parseLine(lines[i]);
        if (entry.key == "name") {
            regions.push_back({std::get<std::string>(entry.value)});
            continue;
        }
        // Values ahead of the first region name have no owner and are skipped, as are keys other
        // than xy and size.
        if (regions.empty()) continue;
        if (entry.key == "xy") {
            std::tie(regions.back().x, regions.back().y) = pairOf(entry);
        } else if (entry.key == "size") {
            std::tie(regions.back().width, regions.back().height) = pairOf(entry);
        }
    }
}

// Names are matched exactly and the first of equal names wins. The pointer leads into regions and
// is valid only while that vector is unchanged.
const Atlas::Region* Atlas::findRegion(const std::string& name) const {
    for (const auto& region : regions)
        if (region.name == name) return &region;
    return nullptr;
}

std::optional<Atlas::Filter> Atlas::filterNamed(const std::string& name) {
    static const std::map<std::string, Filter> FILTERS = {
        {"Nearest", Filter::NEAREST},
        {"Linear", Filter::LINEAR},
        {"MipMapNearestNearest", Filter::MIPMAP_NEAREST_NEAREST},
        {"MipMapLinearNearest", Filter::MIPMAP_LINEAR_NEAREST},
        {"MipMapNearestLinear", Filter::MIPMAP_NEAREST_LINEAR},
        {"MipMapLinearLinear", Filter::MIPMAP_LINEAR_LINEAR},
    };
    auto found = FILTERS.find(name);
    if (found == FILTERS.end()) return std::nullopt;
    return found->second;
}

}  // namespace spine
