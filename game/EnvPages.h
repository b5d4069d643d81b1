#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}
struct LayerDescription;

// The atlas pages that a run's environments draw and no strong atlas keeps. Each is read ahead
// on a worker at a moment no frame on the track feels (under the start screen, in an airport),
// held while a live layer or an environment still ahead can draw from it, and let go after, so
// only the environments about the skier are resident.
class EnvPages {
public:
    // Reads ahead the pages of `env` and of the environments after it, up to the first one
    // followed by an airport that ends more than an airport's length beyond `past` (design
    // units from the start of `env`): a fast start runs through the airports before that.
    void readAhead(const std::string& env, double past = 0);
    // The world has entered `env`: its pages are held by its layers from now on.
    void enter(const std::string& env, const std::vector<const LayerDescription*>& live);
    // Holds the pages of the live layers and of the environments still ahead, and lets the
    // others go.
    void keep(const std::vector<const LayerDescription*>& live);
    void release();

private:
    // The texture paths a layer of that description can draw: its strip and the pictures of
    // the kinds it spawns, as atlas pages where they have one.
    static std::vector<std::string> _pagesOf(const LayerDescription& description);
    const std::vector<std::string>& _pages(const LayerDescription& description);
    void _hold(const std::vector<std::string>& pages);

    std::map<const LayerDescription*, std::vector<std::string>> _byLayer;
    // Environments read ahead and not yet entered, with their pages.
    std::map<std::string, std::vector<std::string>> _ahead;
    std::map<std::string, std::shared_ptr<engine::Texture>> _held;
};
