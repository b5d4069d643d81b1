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

    // Scene heights (design units above the scene's bottom) of the strip's edges.
    double bottom() const { return _top - _height; }
    double top() const { return _top; }
    // The picture's y (down from its top edge) of a scene height.
    double y(double sceneHeight) const { return _top - sceneHeight; }

private:
    double _top = 0;
    double _height = 0;
};

}  // namespace bundlegen
