#pragma once
#include <optional>
#include <string>

// Where one image lies on an atlas page, as scanned from the atlas description.
struct AtlasFrame {
    // The frame's rectangle in the page, as fractions of the page size, v downwards.
    struct UV {
        double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    // Where the kept (trimmed) rectangle lies in the untrimmed image, as fractions of the
    // untrimmed size, y measured from the bottom.
    struct Offset {
        double x = 0, y = 0, xScale = 1, yScale = 1;
    };

    UV uv;
    std::string image;     // the page's path, relative to the bundle root
    bool rotated = false;  // stored turned a quarter turn clockwise
    bool trimmed = false;
    Offset offset;
    // A rectangle of the page (fractions, as uv) whose texels are all fully opaque, or none:
    // the part of a quad that samples only these may be drawn without blending.
    std::optional<UV> opaque;
};
