#pragma once
#include "tools/bundlegen/kit/Color.h"

namespace bundlegen {

// How a scene is lit. A picture drawn once per mood with the same shapes lines up
// exactly with itself, which the loading screen's cross-fade and flash rely on.
class Mood {
public:
    static Mood day() { return Mood(false); }
    static Mood night() { return Mood(true); }

    bool isNight() const { return _night; }
    // The colour as it looks in this light; alpha is kept.
    Color operator()(const Color& c) const;

private:
    explicit Mood(bool night) : _night(night) {}
    bool _night;
};

}  // namespace bundlegen
