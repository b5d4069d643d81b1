#pragma once
#include <memory>

namespace engine {
class Layer;
class Prop;
class ThreadHandle;
struct Color;
}  // namespace engine

// The first screen: a dark picture with a light one over it that glows, flashes and
// flickers while the game loads; then the menu mode begins.
class Loading {
public:
    Loading();
    ~Loading();
    void start();
    void destroy();

    const std::shared_ptr<engine::Layer>& layer() const { return _layer; }
    const std::shared_ptr<engine::Prop>& darkProp() const { return _darkProp; }
    const std::shared_ptr<engine::Prop>& lightProp() const { return _lightProp; }
    // Frame number of each step's start, for tests: index = step (1..9).
    long long stepFrame(int step) const { return _stepFrames[step]; }

private:
    void _buildPictures();
    std::shared_ptr<engine::Prop> _picture(const std::string& path);
    std::shared_ptr<engine::Layer> _layer;
    std::shared_ptr<engine::Prop> _darkProp;
    std::shared_ptr<engine::Prop> _lightProp;
    std::shared_ptr<engine::ThreadHandle> _thread;
    long long _stepFrames[10] = {};
    friend struct LoadingSequence;
};
