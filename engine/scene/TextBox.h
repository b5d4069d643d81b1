#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/scene/Prop.h"

namespace engine {

class Font;
class Texture;

// Draws one line of text (no word wrap) inside a rectangle of its model space.
// Text is always drawn upright on screen: the box works out from its world matrix which way
// its y axis points, so "top" is the side of the rectangle that is higher on screen.
// Unlike other props, a text box's colour is straight (not premultiplied) alpha.
// Without a renderer nothing is drawn, but all state is kept.
class TextBox : public Prop {
public:
    enum class HAlign { LEFT, CENTER, RIGHT };
    enum class VAlign { TOP, CENTER, BOTTOM };

    void setString(std::string s) { _text = std::move(s); }
    const std::string& string() const { return _text; }
    void setFont(std::shared_ptr<Font> f) { _font = std::move(f); }
    const std::shared_ptr<Font>& font() const { return _font; }
    // Glyph height in model units.
    void setTextSize(double size) { _size = size; }
    double textSize() const { return _size; }
    void setAlignment(HAlign h, VAlign v) {
        _h = h;
        _v = v;
    }
    HAlign hAlign() const { return _h; }
    VAlign vAlign() const { return _v; }
    void setRect(double x0, double y0, double x1, double y1) {
        _rect = {x0, y0, x1, y1};
        _sceneChanged();
    }
    Rect rect() const { return _rect; }
    // A rim of this width (model units) drawn around every glyph, for text over busy or
    // pale pictures; 0 for none. The glyphs stay where they are without it.
    void setOutline(double width) { _outline = width; }
    double outline() const { return _outline; }

    Rect worldBounds() const override;
    bool hit(Vec2 worldPoint) const override;
    void draw(RenderTarget& target) override;

    // Where a text image of `extent` model units goes: its corners in model space, upper-left,
    // upper-right, lower-right, lower-left as seen on screen. `toScreen` maps model space to a
    // y-up screen frame; a mirrored one makes the box flip an axis so the text stays upright.
    // `margin`: model units of image around the text on each side (the outline's rim).
    std::array<Vec2, 4> textCorners(Vec2 extent, const Affine& toScreen, Vec2 margin = {}) const;

private:
    std::string _text;
    std::shared_ptr<Font> _font;
    double _size = 16;
    HAlign _h = HAlign::CENTER;
    VAlign _v = VAlign::CENTER;
    Rect _rect{0, 0, 0, 0};
    double _outline = 0;

    // The string rendered last, reused while text, pixel size, outline and font stay the same.
    std::shared_ptr<Texture> _rendered;
    std::string _renderedText;
    int _renderedSize = 0;
    int _renderedOutline = 0;
    std::weak_ptr<Font> _renderedFont;
};

}  // namespace engine
