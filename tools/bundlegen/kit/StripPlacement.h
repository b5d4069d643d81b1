#pragma once
#include <string>

namespace bundlegen {

// Where a background strip lies in the scene, read from the layer that tiles it, so a
// drawer can put its ground line at a height of the scene rather than of its own picture:
// strips of neighbouring layers then meet however the data sizes them.
class StripPlacement {
public:
    // Throws when no layer of the game's data tiles `image`.
    explicit StripPlacement(const std::string& image);

    // The picture's y (down from its top edge) of a scene height (design units above the
    // scene's bottom).
    double y(double sceneHeight) const { return _top - sceneHeight; }

private:
    double _top = 0;  // scene height of the strip's top edge
};

}  // namespace bundlegen
