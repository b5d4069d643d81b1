#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/AtlasFrame.h"

// Reads an atlas description in the JSON hash format ("frames", "meta") into frame records.
// The text comes from the bundle, so nothing here throws: a description it cannot use gives
// one of the failure outcomes, and a single frame without a usable "frame" rectangle is left
// out while the others are kept.
class AtlasScanner {
public:
    enum class Outcome {
        SCANNED,
        NO_DATA,            // no text, or an empty one
        NO_JSON,            // not decodable as JSON
        NO_FRAMES_OR_META,  // no "frames" object, or no "meta" with an image path and a positive size
    };

    struct Result {
        Outcome outcome = Outcome::NO_DATA;
        std::string image;  // the page's path, relative to the bundle root
        // Image path (the page's folder followed by the frame name) and its record, in file order.
        std::vector<std::pair<std::string, AtlasFrame>> frames;
    };

    static Result scan(const std::optional<std::string>& text);
};
