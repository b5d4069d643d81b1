/*
 * Records pen commands as closures and replays them in order when the deck is drawn. The command
 * list is shared between the object and the deck's callback, so commands appended after
 * construction still show, and the callback keeps the list alive by itself.
 */
#include "skeleton/Graphics.h"

#include <algorithm>

#include "engine/scene/Layer.h"

namespace spine {

Graphics::Graphics(double width, double height, engine::Layer* layer)
    : width(width),
      height(height),
      prop(std::make_shared<engine::Prop>()),
      _commands(std::make_shared<std::vector<Command>>()) {
    auto deck = std::make_shared<engine::ScriptDeck>();
    deck->setBounds({0, 0, width, height});
    deck->setDraw([commands = _commands](engine::Pen& pen) {
        if (commands->empty()) return;
        // Every replay starts from white and width 1, so the last colour of one replay does not
        // carry into the next.
        pen.setColor(1, 1, 1, 1);
        pen.setWidth(1);
        for (const auto& command : *commands) command(pen);
    });
    prop->setDeck(deck);
    if (layer) layer->insertProp(prop);
}

Graphics& Graphics::setPenColor(float r, float g, float b, float a) {
    _commands->push_back([r, g, b, a](engine::Pen& pen) { pen.setColor(r, g, b, a); });
    return *this;
}

Graphics& Graphics::drawLine(double x0, double y0, double x1, double y1) {
    _commands->push_back([x0, y0, x1, y1](engine::Pen& pen) { pen.drawLine({x0, y0}, {x1, y1}); });
    return *this;
}

Graphics& Graphics::fillCircle() {
    // Fixed when recorded: a later change of width or height leaves this circle as it is. A 6 by 6
    // picture gives radius 3.
    double radius = std::min(width, height) / 2;
    _commands->push_back([radius](engine::Pen& pen) { pen.fillCircle({radius, radius}, radius, DEFAULT_STEPS); });
    return *this;
}

}  // namespace spine
