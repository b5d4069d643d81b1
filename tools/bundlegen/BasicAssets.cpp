#include "tools/bundlegen/BasicAssets.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/bundlegen/Canvas.h"
#include "tools/bundlegen/ImageCodec.h"
#include "tools/bundlegen/Painter.h"
#include "tools/bundlegen/SourceFiles.h"

namespace bundlegen {

namespace {

Bytes readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A soft white-blue blob: blended additively and stretched along the finger's path it
// becomes a glowing band that is brightest along its middle.
Bytes swipeSprite() {
    const double size = BasicAssets::SWIPE_SIZE;
    Canvas canvas(size, size, 1.0);
    Painter p(canvas.cr());
    Color core = Color::hex("#F4FBFF");
    p.rect(0, 0, size, size);
    p.fillRadial({size / 2, size / 2}, 0, size / 2,
                 {{0.0, core},
                  {0.35, core.withAlpha(0.8)},
                  {0.75, Color::hex("#A8DADC").withAlpha(0.25)},
                  {1.0, core.withAlpha(0)}});
    return ImageCodec::png(canvas.surface());
}

}  // namespace

void BasicAssets::write(Bundle& bundle) {
    Canvas empty(1, 1, 1.0);
    bundle.add(EMPTY, ImageCodec::png(empty.surface()));
    bundle.add(SWIPE, swipeSprite());
    bundle.add(FONT, readFile(SourceFiles::FONT));
    bundle.add(FONT_LICENCE, readFile(SourceFiles::FONT_LICENCE));
}

}  // namespace bundlegen
