#pragma once
#include <string>

#include "tools/bundlegen/kit/Color.h"
#include "tools/bundlegen/writers/SkeletonWriter.h"

namespace bundlegen {

class UiRig;

// The window that the story and the charity page share: a panel with a sheet of paper, a title
// ribbon, the home button in the bottom row, and the slide in from the right and back out.
// Skeleton units (about 1.02 per pixel on the desktop screen), y up; the screen puts the origin
// 1300 design units in from the right edge, and the window is centred a little left of it.
class InfoWindow {
public:
    static constexpr double PANEL_X = -24;
    static constexpr double PANEL_W = 940;
    static constexpr double PANEL_H = 690;
    static constexpr double PAPER_W = 860;
    static constexpr double PAPER_H = 500;
    static constexpr double PAPER_Y = 14;
    // The picture on the paper's left.
    static constexpr double PICTURE_W = 300;
    static constexpr double PICTURE_H = 380;
    static constexpr double PICTURE_X = -255;
    static constexpr double TEXT_SIZE = 29;
    // The bottom row: home on the left.
    static constexpr double ROW_Y = -296;
    static constexpr double ROUND = 96;
    // Far enough right that the whole window, shadow included, is off the screen.
    static constexpr double SLIDE = 1400;

    // The bones "panel" and "paper" with their pictures; what lies on the paper comes next.
    static void paper(UiRig& rig);
    // The title ribbon over the panel, then the home button.
    static void ribbonAndHome(UiRig& rig, const std::string& title, const Color& ribbon);
    static void slideIn(SkeletonWriter::Animation& appear);
    static void slideOut(SkeletonWriter::Animation& disappear);
};

}  // namespace bundlegen
