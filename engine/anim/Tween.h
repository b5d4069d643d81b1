#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Vec2.h"

namespace engine {

class Prop;
class Transform;

// A running animated change. Its completion can be awaited by a task (waitTween) or
// observed with a callback. A tween whose target expired simply ends.
class TweenHandle {
public:
    bool isDone() const { return _done; }
    void stop();
    // Called once when the tween ends normally (not when stopped).
    void setOnComplete(std::function<void()> fn) { _onComplete = std::move(fn); }

private:
    friend class Tweens;
    bool _done = false;
    std::function<void()> _onComplete;
};

// All tweens of the program; advanced in phase 3 of the frame by the nominal step.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Absolute targets (start values are read when the tween starts).
    std::shared_ptr<TweenHandle> seekLoc(const std::shared_ptr<Transform>& t, Vec2 to, double seconds,
                                         Ease e = Ease::SMOOTH);
    std::shared_ptr<TweenHandle> seekRot(const std::shared_ptr<Transform>& t, double to, double seconds,
                                         Ease e = Ease::SMOOTH);
    std::shared_ptr<TweenHandle> seekScl(const std::shared_ptr<Transform>& t, Vec2 to, double seconds,
                                         Ease e = Ease::SMOOTH);
    std::shared_ptr<TweenHandle> seekColor(const std::shared_ptr<Prop>& p, Color to, double seconds,
                                           Ease e = Ease::SMOOTH);
    // One tween for props that fade together: each goes from its own colour now to `to` and is
    // written what a seekColor of its own would write, in the same step.
    std::shared_ptr<TweenHandle> seekColors(const std::vector<std::shared_ptr<Prop>>& props, Color to, double seconds,
                                            Ease e = Ease::SMOOTH);
    // A prop made while a colour tween runs joins it as if it had been there from its start:
    // from `from` to the same target with the same ease, duration and progress, so both
    // write the same colours from now on. Null (and nothing changed) once that tween ended.
    std::shared_ptr<TweenHandle> followColor(const std::shared_ptr<TweenHandle>& running,
                                             const std::shared_ptr<Prop>& p, Color from);
    // Relative changes (added over the duration).
    std::shared_ptr<TweenHandle> moveLoc(const std::shared_ptr<Transform>& t, Vec2 by, double seconds,
                                         Ease e = Ease::SMOOTH);
    std::shared_ptr<TweenHandle> moveRot(const std::shared_ptr<Transform>& t, double by, double seconds,
                                         Ease e = Ease::SMOOTH);
    std::shared_ptr<TweenHandle> moveScl(const std::shared_ptr<Transform>& t, Vec2 by, double seconds,
                                         Ease e = Ease::SMOOTH);

    void advance(double dt);
    size_t count() const { return _active.size() + _added.size(); }
    // Ends every tween (their handles report done; no completion callbacks run).
    void clear();

    struct Active;  // opaque: one running tween

private:
    std::shared_ptr<TweenHandle> _add(std::unique_ptr<Active> a);
    const Active* _find(const TweenHandle* handle) const;
    std::vector<std::unique_ptr<Active>> _active;
    std::vector<std::unique_ptr<Active>> _added;  // started while advancing
    bool _advancing = false;
};

}  // namespace engine
