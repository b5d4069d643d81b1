#pragma once
#include <memory>
#include <utility>

namespace engine {

// The one way a callback that may outlive its target guards it (a delayed call, a tween's or an
// animation's completion, a per-frame thread, a button's action): it holds a weak handle on the
// target and does nothing once the handle has expired. An object held by shared_ptr hands out
// weak_from_this(); an object with one owner (a member, a unique_ptr) keeps a Guard, whose
// handles expire when the guard goes. guarded() wraps a callback that has nothing left to do
// once its target is gone; one with more to do (a completion to pass on) locks the handle itself.
template <class T>
class Guard {
public:
    explicit Guard(T* target) : _alive(target, [](T*) {}) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    // Expires with the guard, or at the next renew().
    std::weak_ptr<T> handle() const { return _alive; }
    // Expires every handle given out so far, for what belongs to a phase of the target that is
    // over; handles given out from now on live on.
    void renew() {
        _alive = std::shared_ptr<T>(_alive.get(), [](T*) {});
    }

private:
    std::shared_ptr<T> _alive;
};

// fn(target, args...) while the target lives; called after that, nothing. A target held by
// shared_ptr is kept alive for the length of the call.
template <class T, class Fn>
auto guarded(std::weak_ptr<T> target, Fn fn) {
    return [target = std::move(target), fn = std::move(fn)](auto&&... args) mutable {
        if (auto held = target.lock()) fn(*held, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
