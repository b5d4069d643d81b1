#pragma once
#include <map>
#include <optional>
#include <string>

// One client configuration; absent keys are not copied when configurations merge.
struct ClientConfiguration {
    std::optional<std::string> bundle_path;     // prefix of every asset path
    std::optional<std::string> documents_path;  // prefix of the save file and its hash file
    // Device resolution class ("DEVICE_LARGE", "DEVICE_MEDIUM", "DEVICE_SMALL") to file-name suffix.
    std::optional<std::map<std::string, std::string>> resolution_suffix;
};
