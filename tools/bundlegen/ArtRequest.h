#pragma once
#include <memory>
#include <string>

#include "config/AssetQuery.h"
#include "tools/bundlegen/kit/Canvas.h"

namespace bundlegen {

// What a drawer is asked for: the game's entry for the image (its path, design size and
// atlas) and the resolution the bundle is made at.
struct ArtRequest {
    const AssetEntry& entry;
    double pixelsPerUnit;

    // A canvas of the entry's design size at the bundle's resolution; `fallback` is the
    // design size for entries that name none.
    std::unique_ptr<Canvas> canvas(engine::Vec2 fallback = {}) const;
    // The number the file name ends in before its extension ("finland_05_kust_03.png" is 3),
    // 0 when it has none: members of a family of images draw their own variation from it.
    int variant() const;
    // The entry's folder with its trailing "/" ("" at the bundle root), and its file name
    // without folder and extension ("buttons" for "spine/main_menu/buttons.json").
    std::string folder() const;
    std::string stem() const;
};

}  // namespace bundlegen
