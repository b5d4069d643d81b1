#pragma once
#include <string>
#include <vector>

#include "config/AssetQuery.h"
#include "tools/bundlegen/BundleBuilder.h"

namespace bundlegen {

// Puts the sound table's effects and spoken words and the music table's loops into the
// bundle, as pieces of work of the builder: the effects, the words and each tune apart, so
// the slow tunes run beside the drawing.
class AudioAssets {
public:
    // Throws when a sound or music file the entries name has no maker.
    static void addTo(BundleBuilder& builder, const std::vector<AssetEntry>& entries);
};

}  // namespace bundlegen
