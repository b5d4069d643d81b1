/*
 * Counts an obstacle down over several taps, with one image or idle animation for each number of
 * taps left. The base class raises the tap count, then onTap() either shows the next state or, at
 * zero, calls disable(), which comes back to showDisabled() for the closing animation.
 */
#include "game/objects/TapObstacle.h"

#include "engine/platform/Engine.h"
#include "engine/scene/Prop.h"

TapObstacle::TapObstacle(const std::string& type, Parallax* parallax) : Obstacle(type, parallax) {
    if (assetType == AssetType::IMAGE)
        switchImage("taps" + std::to_string(_tapsNeeded()));
    else
        switchAnimation(_firstAnimation(settings), false);
}

// Shared by the constructor and constructionDraws(), so both pick from the same list of
// animations.
std::string TapObstacle::_firstAnimation(const ObjectKind& kind) {
    return "idle" + std::to_string(kind.taps.value_or(1));
}

std::vector<int> TapObstacle::constructionDraws(const ObjectKind& kind) {
    // Image kinds draw nothing, as their constructor only switches the picture.
    if (!kind.images.empty() || !kind.spine) return {};
    auto names = kind.spine->animations.find(_firstAnimation(kind));
    if (names == kind.spine->animations.end() || names->second.empty()) return {};
    return {engine::Engine::get().random.range(0, static_cast<int>(names->second.size()) - 1)};
}

int TapObstacle::_tapsNeeded() const { return settings.taps.value_or(1); }

int TapObstacle::tapsLeft() const { return _tapsNeeded() - taps; }

void TapObstacle::playPartialDisableSound() {
    playSoundChoice(settings.sounds.disable_partial.value_or(SoundChoice{"obstacleGood"}));
}

void TapObstacle::onTap(const TouchPtr& touch) {
    if (!idle) return;
    int left = tapsLeft();
    if (left <= 0) {
        disable(true);
        return;
    }
    if (assetType == AssetType::IMAGE) {
        switchImage("taps" + std::to_string(left));
    } else {
        // With 3 taps needed, the first leaves 2 and plays "disable_good3", then loops "idle2";
        // the second plays "disable_good2", then "idle1"; the third goes to disable().
        switchAnimation("disable_good" + std::to_string(left + 1), false);
        resumeLoopedAnimation("idle" + std::to_string(left));
    }
    playPartialDisableSound();
}

void TapObstacle::showDisabled(bool good) {
    if (assetType == AssetType::IMAGE) {
        Obstacle::showDisabled(good);
        return;
    }
    // After the last tap tapsLeft is 0: "disable_good1"; a hit shows the taps still missing.
    playOutcome(good ? "disable_good" + std::to_string(tapsLeft() + 1) : "disable_bad" + std::to_string(tapsLeft()));
}
