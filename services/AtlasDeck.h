#pragma once
#include <array>
#include <memory>

#include "engine/scene/Deck.h"
#include "services/AtlasFrame.h"

// A quad deck showing one image, cut from its atlas page when it has a frame there.
// Texture rectangles are asked for as fractions of the image, v downwards, and mapped into
// the frame, so callers never see where the image lies on the page. A rotated frame is
// turned back upright, and a trimmed frame is placed where its kept part lay in the
// untrimmed image. The rectangle (0, 1, 1, 0) is asked for on construction. The frame is
// shared with the atlas table, never changed once scanned, so a deck costs no copy of it.
class AtlasDeck : public engine::QuadDeck {
public:
    explicit AtlasDeck(std::shared_ptr<const AtlasFrame> frame = nullptr);

    // (a, b) and (c, d) are image fractions put at the quad's (x0, y0) and (x1, y1) corners.
    void setUVRect(double a, double b, double c, double d) override;
    // The placement as asked; a trimmed frame shrinks it to its kept part.
    void setRect(double x0, double y0, double x1, double y1) override;

    // The texture rectangle as last asked for, not as mapped into the page.
    const std::array<double, 4>& uvRect() const { return _askedUV; }
    const AtlasFrame* frame() const { return _frame.get(); }

private:
    std::shared_ptr<const AtlasFrame> _frame;
    std::array<double, 4> _askedUV{0, 1, 1, 0};
};
