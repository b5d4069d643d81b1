/*
 * Moves positions, rotations, scales and colours to a target value or by a given change over time.
 * The start methods build an Active record and return its handle, whose done flag ties the parts
 * together: stopping and clearing set it, and advancing skips marked records and erases them at
 * the end of a pass. A pass moves the clocks of the running records, writes the eased values into
 * their targets and calls the completion callback of those that finish. Targets are held weakly,
 * so a tween whose targets are gone ends without its callback.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <array>

#include "engine/scene/Prop.h"

namespace engine {

// Only marks the tween: the target keeps the last value written, and advance skips the record
// without calling its callback.
void TweenHandle::stop() { _done = true; }

// make and followColor fill these fields by position, so their order must match both initializer
// lists.
struct Tweens::Active {
    enum class Kind { LOC, ROT, SCL, COLOR };
    Kind kind;
    bool relative;
    std::weak_ptr<Transform> transform;  // a Prop for colour tweens; none for a group
    std::array<double, 4> from{};
    std::array<double, 4> to{};  // the change itself for relative tweens
    double duration;
    double elapsed = 0;
    // Eased progress already applied. A relative tween adds the difference from it, and
    // followColor places a joining prop by it.
    double lastEased = 0;
    Ease ease;
    std::shared_ptr<TweenHandle> handle = std::make_shared<TweenHandle>();
    // The props of a group colour tween, each with its own start.
    std::vector<std::pair<std::weak_ptr<Prop>, std::array<double, 4>>> group;
};

namespace {
// Elements a kind does not use are 0. The colour case casts without a check, so the target of a
// colour tween must be a Prop.
std::array<double, 4> read(Tweens::Active& a, Transform& t) {
    switch (a.kind) {
        case Tweens::Active::Kind::LOC:
            return {t.loc().x, t.loc().y, 0, 0};
        case Tweens::Active::Kind::ROT:
            return {t.rot(), 0, 0, 0};
        case Tweens::Active::Kind::SCL:
            return {t.scl().x, t.scl().y, 0, 0};
        case Tweens::Active::Kind::COLOR: {
            Color c = static_cast<Prop&>(t).color();
            return {c.r, c.g, c.b, c.a};
        }
    }
    return {};
}

void write(Tweens::Active& a, Transform& t, const std::array<double, 4>& v) {
    switch (a.kind) {
        case Tweens::Active::Kind::LOC:
            t.setLoc(v[0], v[1]);
            break;
        case Tweens::Active::Kind::ROT:
            t.setRot(v[0]);
            break;
        case Tweens::Active::Kind::SCL:
            t.setScl(v[0], v[1]);
            break;
        case Tweens::Active::Kind::COLOR:
            static_cast<Prop&>(t).setColor(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                                           static_cast<float>(v[3]));
            break;
    }
}

std::unique_ptr<Tweens::Active> make(Tweens::Active::Kind kind, bool relative, const std::shared_ptr<Transform>& t,
                                     std::array<double, 4> to, double seconds, Ease e) {
    auto a = std::make_unique<Tweens::Active>(Tweens::Active{kind, relative, t, {}, to, seconds, 0, 0, e});
    // An absolute tween takes its start here, at creation, so a value set on the target before the
    // first step is overwritten. A relative one needs no start, as it reads the target on every
    // step.
    if (t && !relative) a->from = read(*a, *t);
    return a;
}

std::array<double, 4> between(const std::array<double, 4>& from, const std::array<double, 4>& to, double eased) {
    std::array<double, 4> v{};
    for (size_t i = 0; i < 4; ++i) v[i] = from[i] + (to[i] - from[i]) * eased;
    return v;
}

// A weak pointer made from null counts as expired too, so a tween started without a target ends
// like one whose target was destroyed.
bool expired(const Tweens::Active& a) {
    if (a.group.empty()) return a.transform.expired();
    return std::all_of(a.group.begin(), a.group.end(), [](const auto& member) { return member.first.expired(); });
}

// Moves the tween's clock by dt; true when that ends it.
bool tick(Tweens::Active& a, double dt, double& eased) {
    a.elapsed += dt;
    // A duration of 0 or less ends the tween on its first step and avoids the division.
    double t = a.duration > 0 ? a.elapsed / a.duration : 1;
    // Summed 1/60 s steps fall a few ulps short: a 0.25 s tween must end on frame 15.
    bool finished = t >= 1 - 1e-9;
    // Overshooting, such as 0.3 s into a 0.25 s tween, still lands on exactly 1.
    eased = finished ? 1 : easeValue(a.ease, t);
    return finished;
}

// Advances one tween; true when it ended (finished or lost its targets).
bool step(Tweens::Active& a, double dt) {
    double eased = 0;
    if (!a.group.empty()) {
        bool finished = tick(a, dt, eased);
        bool any = false;
        for (const auto& [member, from] : a.group)
            if (auto prop = member.lock()) {
                write(a, *prop, between(from, a.to, eased));
                any = true;
            }
        a.lastEased = eased;
        // Every prop gone: the tween lost its targets.
        return finished || !any;
    }
    std::shared_ptr<Transform> target = a.transform.lock();
    if (!target) return true;
    bool finished = tick(a, dt, eased);
    std::array<double, 4> v{};
    if (a.relative) {
        // Adding the change since the last step lets relative tweens of one target stack.
        v = read(a, *target);
        // The differences add up to 1 over the whole tween, however long the frames are: going
        // from eased 0.2 to 0.5 with a change of 100 adds 30.
        for (size_t i = 0; i < 4; ++i) v[i] += a.to[i] * (eased - a.lastEased);
    } else {
        v = between(a.from, a.to, eased);
    }
    a.lastEased = eased;
    write(a, *target, v);
    return finished;
}
}  // namespace

// Constructor and destructor are defined here because the lists own their records through
// unique_ptr, which needs Active to be complete when it deletes them.
Tweens::Tweens() = default;

Tweens::~Tweens() = default;

std::shared_ptr<TweenHandle> Tweens::seekLoc(const std::shared_ptr<Transform>& t, Vec2 to, double seconds, Ease e) {
    return _add(make(Active::Kind::LOC, false, t, {to.x, to.y, 0, 0}, seconds, e));
}

std::shared_ptr<TweenHandle> Tweens::seekRot(const std::shared_ptr<Transform>& t, double to, double seconds, Ease e) {
    return _add(make(Active::Kind::ROT, false, t, {to, 0, 0, 0}, seconds, e));
}

std::shared_ptr<TweenHandle> Tweens::seekScl(const std::shared_ptr<Transform>& t, Vec2 to, double seconds, Ease e) {
    return _add(make(Active::Kind::SCL, false, t, {to.x, to.y, 0, 0}, seconds, e));
}

std::shared_ptr<TweenHandle> Tweens::seekColor(const std::shared_ptr<Prop>& p, Color to, double seconds, Ease e) {
    return _add(make(Active::Kind::COLOR, false, p, {to.r, to.g, to.b, to.a}, seconds, e));
}

// One record drives all the props, so they share a clock and a handle. The pointers must not be
// null, as their colours are read here. An empty list still gives a handle, which the next advance
// marks done without a callback.
std::shared_ptr<TweenHandle> Tweens::seekColors(const std::vector<std::shared_ptr<Prop>>& props, Color to,
                                                double seconds, Ease e) {
    if (props.empty()) return seekColor(nullptr, to, seconds, e);
    auto a = make(Active::Kind::COLOR, false, nullptr, {to.r, to.g, to.b, to.a}, seconds, e);
    a->group.reserve(props.size());
    for (const auto& prop : props) {
        Color c = prop->color();
        a->group.emplace_back(prop, std::array<double, 4>{c.r, c.g, c.b, c.a});
    }
    return _add(std::move(a));
}

// Lets a prop join a running colour tween midway, with its own start but the leader's target,
// clock and easing. The result is a separate tween with its own handle, so stopping the leader
// does not stop it. Returns null when there is no such leader or no prop.
std::shared_ptr<TweenHandle> Tweens::followColor(const std::shared_ptr<TweenHandle>& running,
                                                 const std::shared_ptr<Prop>& p, Color from) {
    const Active* lead = running && !running->isDone() ? _find(running.get()) : nullptr;
    if (!lead || lead->kind != Active::Kind::COLOR || lead->relative || !p) return nullptr;
    auto a = std::make_unique<Active>(Active{Active::Kind::COLOR,
                                             false,
                                             p,
                                             {from.r, from.g, from.b, from.a},
                                             lead->to,
                                             lead->duration,
                                             lead->elapsed,
                                             lead->lastEased,
                                             lead->ease});
    // Shows the leader's present progress at once: alpha 1 heading for 0 at eased 0.25 becomes
    // 0.75.
    write(*a, *p, between(a->from, a->to, a->lastEased));
    return _add(std::move(a));
}

const Tweens::Active* Tweens::_find(const TweenHandle* handle) const {
    // A tween started during an advance is still waiting in _added, so both lists are searched.
    for (const auto* list : {&_active, &_added})
        for (const auto& a : *list)
            if (a->handle.get() == handle) return a.get();
    return nullptr;
}

std::shared_ptr<TweenHandle> Tweens::moveLoc(const std::shared_ptr<Transform>& t, Vec2 by, double seconds, Ease e) {
    return _add(make(Active::Kind::LOC, true, t, {by.x, by.y, 0, 0}, seconds, e));
}

std::shared_ptr<TweenHandle> Tweens::moveRot(const std::shared_ptr<Transform>& t, double by, double seconds, Ease e) {
    return _add(make(Active::Kind::ROT, true, t, {by, 0, 0, 0}, seconds, e));
}

// The change is added, not multiplied: scale 2 changed by 0.5 ends at 2.5.
std::shared_ptr<TweenHandle> Tweens::moveScl(const std::shared_ptr<Transform>& t, Vec2 by, double seconds, Ease e) {
    return _add(make(Active::Kind::SCL, true, t, {by.x, by.y, 0, 0}, seconds, e));
}

// Tweens started by a callback during an advance wait in _added; otherwise the running loop would
// reach them and move them by the same dt.
std::shared_ptr<TweenHandle> Tweens::_add(std::unique_ptr<Active> a) {
    auto handle = a->handle;
    (_advancing ? _added : _active).push_back(std::move(a));
    return handle;
}

void Tweens::advance(double dt) {
    struct Guard {
        Tweens& self;
        // Runs even when a callback throws, so the flag cannot stay set and hold later tweens in
        // _added.
        ~Guard() {
            self._advancing = false;
            std::erase_if(self._active, [](const auto& a) { return a->handle->_done; });
            for (auto& a : self._added) self._active.push_back(std::move(a));
            self._added.clear();
        }
    } guard{*this};
    _advancing = true;
    for (size_t i = 0; i < _active.size(); ++i) {
        Active& a = *_active[i];
        // A callback earlier in this pass may have stopped this tween.
        if (a.handle->_done) continue;
        // step returns true both for a finished tween and for a lost target; this tells them
        // apart.
        bool targetGone = expired(a);
        if (!step(a, dt)) continue;
        // Set before the callback runs, so the callback already sees its own tween as done.
        a.handle->_done = true;
        if (targetGone) continue;
        // A copy, so the callback may drop the handle or start new tweens.
        auto done = a.handle->_onComplete;
        if (done) done();
    }
}

// Ends every tween where it stands, without callbacks; the flags tell holders of handles that it
// is over.
void Tweens::clear() {
    for (auto& a : _active) a->handle->_done = true;
    for (auto& a : _added) a->handle->_done = true;
    // The loop in advance is still using the list, so the records stay until it erases the marked
    // ones.
    if (_advancing) return;
    _active.clear();
    _added.clear();
}

}  // namespace engine
