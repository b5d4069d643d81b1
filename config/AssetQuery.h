#pragma once
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

// One file the bundle must hold, with what the game will ask of it.
struct AssetEntry {
    std::string kind;                  // "image", "atlas", "skeleton", "sound", "music" or "font"
    std::string path;                  // relative to the bundle root
    std::optional<engine::Vec2> size;  // images: the largest design size the game draws it at
    // Images: the atlas that serves them; skeletons: the atlas of their attachments' images.
    std::optional<std::string> atlas;
    std::optional<bool> strong;  // atlases
    // Skeletons: what the game reaches by name.
    std::vector<std::string> slots;
    std::vector<std::string> skins;
    std::vector<std::string> animations;
    std::vector<std::string> texts;                               // text tags of "_text-TAG-ALIGN" slots
    std::map<std::string, std::vector<std::string>> attachments;  // slot to attachment keys the code sets
    std::map<std::string, std::string> skin_atlases;              // skin to the atlas of its images
};

// Every required bundle entry of the current configuration, sorted by kind and path; loads
// the configuration first when nothing has loaded it yet.
std::vector<AssetEntry> requiredAssets();

// The atlas an image path belongs to, if any: level images at the bundle root by the atlas
// whose entry names how they begin, other images by the atlas whose description lies in the
// longest folder that holds them.
std::optional<std::string> atlasForImage(const std::string& path);

// One JSON object a line, for `ski --list-assets`.
void printAssetList(std::ostream& out);
