#pragma once
#include <optional>
#include <vector>

#include "engine/scene/RenderTarget.h"

// Keeps what decks hand to a target, for checking geometry without a renderer.
class RecordingTarget : public engine::RenderTarget {
public:
    struct Draw {
        std::vector<Vertex> vertices;  // a quad's four corners, or a triangle list
        engine::Texture* texture;
        engine::Color color;
        engine::BlendMode blend;
        std::optional<engine::Rect> opaque;
    };
    void quad(const std::array<Vertex, 4>& v, engine::Texture* texture, engine::Color color, engine::BlendMode blend,
              const engine::Rect* opaque) override {
        draws.push_back({{v.begin(), v.end()}, texture, color, blend, opaque ? std::optional(*opaque) : std::nullopt});
    }
    void triangles(const Vertex* v, int count, engine::Color color, engine::BlendMode blend) override {
        draws.push_back({{v, v + count}, nullptr, color, blend, std::nullopt});
    }
    std::vector<Draw> draws;
};
