#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Deck.h"
#include "engine/scene/Prop.h"

namespace engine {
class Layer;
}

namespace spine {

// Script-drawn debug picture over the rectangle (0, 0, width, height); draws the bones.
class Graphics {
public:
    static constexpr int DEFAULT_STEPS = 32;

    // Inserts its prop into the layer, when there is one.
    Graphics(double width, double height, engine::Layer* layer);

    // Each appends one drawing command and returns this, so calls chain.
    Graphics& setPenColor(float r, float g, float b, float a = 1);
    Graphics& drawLine(double x0, double y0, double x1, double y1);
    // Circle of radius min(width, height) / 2 centred at (radius, radius).
    Graphics& fillCircle();

    double width;
    double height;
    std::shared_ptr<engine::Prop> prop;

private:
    using Command = std::function<void(engine::Pen&)>;
    std::shared_ptr<std::vector<Command>> _commands;
};

}  // namespace spine
