/*
 * Sorts the entries by kind and turns them into builder jobs. A music entry becomes a job of its
 * own inside the loop, while effects and words are collected first and become one job each at the
 * end. Entries of other kinds are skipped.
 */
#include "tools/bundlegen/audio/AudioAssets.h"

#include <set>
#include <stdexcept>

#include "tools/bundlegen/audio/SoundEffects.h"
#include "tools/bundlegen/audio/Speech.h"
#include "tools/bundlegen/audio/Tune.h"

namespace bundlegen {

void AudioAssets::addTo(BundleBuilder& builder, const std::vector<AssetEntry>& entries) {
    // Several keys share a file: each file is made once.
    std::set<std::string> effects, words;
    for (const AssetEntry& e : entries) {
        if (e.kind == "sound") {
            // Effects are looked up first, so a path known to both makers is made as an effect.
            if (SoundEffects::has(e.path))
                effects.insert(e.path);
            else if (!Speech::textFor(e.path).empty())
                words.insert(e.path);
            else
                throw std::invalid_argument("no sound is made for " + e.path);
        } else if (e.kind == "music") {
            const Tune::Info* tune = Tune::find(e.path);
            if (!tune) throw std::invalid_argument("no tune is made for " + e.path);
            // Only the pointer is captured, so the tune's Info must outlive the job.
            builder.add("music " + e.path, [tune](Bundle& b) { b.add(tune->path, Tune::ogg(*tune)); });
        }
    }
    // The job holds its own copy of the set, as the local one ends with this call.
    builder.add("sound effects", [effects](Bundle& b) {
        for (const std::string& path : effects) b.add(path, SoundEffects::ogg(path));
    });
    builder.add("speech", [words](Bundle& b) {
        for (const std::string& path : words) b.add(path, Speech::ogg(Speech::textFor(path)));
    });
}

}  // namespace bundlegen
