#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bundlegen/Bundle.h"

namespace bundlegen {

class Canvas;

// Packs named images into one atlas page and writes the page (PNG) with its description
// (JSON hash: "frames", "meta"), as the game's asset service reads them: transparent
// borders are trimmed, a frame may be stored a quarter turn clockwise when that packs
// tighter, and each frame's edge pixels are repeated into the gap around it so linear
// filtering never pulls in a neighbour. A frame whose image has rows opaque across its whole
// width names the longest run of them as "opaque", a rectangle of page pixels. The result
// depends only on the images and their names, never on the order they were added in.
class AtlasPacker {
public:
    struct Options {
        int maxSize = 4096;  // the page's largest side, in pixels
        int padding = 2;     // transparent pixels between the extruded frames
        int extrude = 1;     // edge pixels repeated around each frame
        bool allowRotation = true;
    };

    // Where one image went. Sizes in pixels; the frame's w, h are its unrotated size.
    struct Frame {
        std::string name;  // relative to the page's folder, as written in "frames"
        int x = 0, y = 0;  // top-left of the stored rectangle in the page
        int w = 0, h = 0;  // trimmed size, unrotated
        bool rotated = false;
        bool trimmed = false;
        int trimX = 0, trimY = 0;      // where the kept rectangle lies in the source, y from the top
        int sourceW = 0, sourceH = 0;  // the untrimmed size
        int storedW() const { return rotated ? h : w; }
        int storedH() const { return rotated ? w : h; }
    };

    struct Layout {
        int width = 0, height = 0;
        std::vector<Frame> frames;  // by name
    };

    // descriptionPath: the bundle path of the JSON file, such as "spine/coins/coins_atlas.json";
    // the page is the same path with ".png".
    explicit AtlasPacker(std::string descriptionPath);
    AtlasPacker(std::string descriptionPath, Options options);

    // imagePath: the image's bundle path, which must lie in the page's folder or below it.
    // The pixels are copied; the surface may be dropped afterwards.
    void add(const std::string& imagePath, cairo_surface_t* surface);
    void add(const std::string& imagePath, const Canvas& canvas);

    // Throws when the images do not fit on a page of the largest size.
    Layout pack() const;
    // Packs and adds the page and the description to the bundle.
    void write(Bundle& bundle) const;

    std::string imagePath() const;

private:
    struct Image {
        std::string name;
        int sourceW = 0, sourceH = 0;
        int trimX = 0, trimY = 0, w = 0, h = 0;
        std::vector<uint32_t> pixels;  // the trimmed rectangle, premultiplied ARGB, row by row
    };

    // Largest first by the key: 0 the longer side, 1 the area, 2 the width.
    std::vector<const Image*> _sorted(int key) const;
    bool _tryPack(int width, int height, int rule, const std::vector<const Image*>& order,
                  std::vector<Frame>& out) const;

    std::string _description;
    std::string _folder;
    Options _options;
    std::vector<Image> _images;
};

}  // namespace bundlegen
