/*
 * Drives the touch code from both ends: raw events go in through a controller or a mouse adapter,
 * and small fakes note what comes out. Recorder sits where records are delivered and can claim a
 * touch or pass it on; EventLog sits one step earlier and keeps the plain values of each event.
 * The tests go from a single record, through the controller that opens and closes records by
 * finger id, to the collection that walks its receivers, and end with the mouse feeding the
 * controller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "touches/MouseInputController.h"
#include "touches/Touch.h"
#include "touches/TouchController.h"
#include "touches/TouchReceiversCollection.h"

namespace {
// Records every record it is offered, and answers with a fixed result.
struct Recorder : TouchReceiver {
    explicit Recorder(bool result = false) : result(result) {}
    bool handleTouch(const TouchPtr& t) override {
        seen.push_back(t);
        // The record is shared and later events change it, so its type is copied at delivery.
        // After a down and an up, seen holds the same pointer twice, while types still tells 0
        // from 2.
        types.push_back(t->getTouchType());
        return result;
    }
    bool result;
    std::vector<TouchPtr> seen;
    std::vector<int> types;
};

struct Event {
    int type, id;
    engine::Vec2 pos;
    int tapCount;
};
struct EventLog : TouchListener {
    void onTouch(int type, int id, engine::Vec2 pos, int tapCount) override {
        events.push_back({type, id, pos, tapCount});
    }
    std::vector<Event> events;
};
}  // namespace

TEST(Touch, DistanceOffsetAndMoved) {
    Touch t(1, {100, 100}, Touch::TOUCH_DOWN);
    t.update(Touch::TOUCH_MOVE, {103, 100}, 1);
    EXPECT_FALSE(t.hasMoved());
    t.update(Touch::TOUCH_MOVE, {106, 100}, 1);
    EXPECT_TRUE(t.hasMoved());  // 6 > 5
    // This step goes back by 2, which separates the two measures. The offset is the net way from
    // the start, 104 - 100 = 4, while the distance adds the size of each step, 3 + 3 + 2 = 8; y
    // moves once, so both give 1.
    t.update(Touch::TOUCH_MOVE, {104, 101}, 1);
    EXPECT_EQ(t.getOffset(), (engine::Vec2{4, 1}));
    EXPECT_EQ(t.getDistance(), (engine::Vec2{8, 1}));
    EXPECT_EQ(t.getInitialPosition(), (engine::Vec2{100, 100}));

    Touch exact(2, {0, 0}, Touch::TOUCH_DOWN);
    // The threshold is exclusive: a way of exactly 5 does not count as a move.
    exact.update(Touch::TOUCH_MOVE, {5, 0}, 1);
    EXPECT_FALSE(exact.hasMoved());
    // A second down adds no distance.
    exact.update(Touch::TOUCH_DOWN, {50, 50}, 1);
    EXPECT_EQ(exact.getDistance(), (engine::Vec2{5, 0}));
}

TEST(Touch, InfoLineFormat) {
    Touch t(3, {12.9, 40.2}, Touch::TOUCH_DOWN);
    std::string line = t.info();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the elapsed time that follows varies between runs. The coordinates are cut, not rounded:
    // 12.9 prints as 12. The text is matched letter for letter.
    EXPECT_EQ(
        line.rfind(
            "Touch: id[3], screenPosition[12, 40], isHandled[false], isHDismissed[false], touchType[0], elasedTime[",
            0),
        0u);
}

TEST(TouchController, StraysAreDroppedAndRecordsKeepIdentity) {
    TouchController c;
    Recorder r;
    c.addTouchReceiver(&r);
    // Id 7 has no open record, so neither its move nor its up may create one or reach a receiver.
    c.onTouch(Touch::TOUCH_MOVE, 7, {1, 1}, 1);
    c.onTouch(Touch::TOUCH_UP, 7, {1, 1}, 1);
    EXPECT_TRUE(r.seen.empty());

    c.onTouch(Touch::TOUCH_DOWN, 1, {10, 10}, 1);
    c.onTouch(Touch::TOUCH_DOWN, 1, {20, 20}, 1);  // a second down for an open id
    c.onTouch(Touch::TOUCH_MOVE, 1, {25, 20}, 1);
    c.onTouch(Touch::TOUCH_UP, 1, {30, 20}, 1);
    ASSERT_EQ(r.seen.size(), 4u);
    // All four events must carry one record: the second down reuses the open one, which is why the
    // initial position stays (10, 10) and not (20, 20).
    for (auto& t : r.seen) EXPECT_EQ(t, r.seen[0]);
    EXPECT_EQ(r.seen[0]->getInitialPosition(), (engine::Vec2{10, 10}));
    EXPECT_TRUE(r.seen[3]->isDismissed());
    EXPECT_EQ(c.openTouches(), 0);
    EXPECT_EQ(r.types, (std::vector<int>{0, 0, 1, 2}));

    // After the up, the same id opens a new record. The old one is still held in seen, so its
    // address cannot be reused and comparing the pointers is reliable.
    c.onTouch(Touch::TOUCH_DOWN, 1, {10, 10}, 1);
    EXPECT_NE(r.seen.back(), r.seen[0]);

    // Any other platform kind arrives as a cancel and closes the record like an up.
    c.onTouch(Touch::TOUCH_CANCEL, 1, {10, 10}, 1);
    EXPECT_EQ(r.types.back(), Touch::TOUCH_CANCEL);
    EXPECT_EQ(c.openTouches(), 0);
}

TEST(TouchReceiversCollection, FirstConsumerStopsTheWalk) {
    struct Case {
        bool first, second;
        bool secondAsked, result;
    } cases[] = {{true, false, false, true}, {false, true, true, true}, {false, false, true, false}};
    // The second receiver is asked just when the first declines, and the result is true as soon as
    // one of them consumes the touch.
    for (const auto& c : cases) {
        Recorder a(c.first), b(c.second);
        TouchReceiversCollection rc;
        rc.addTouchReceiver(&a);
        // A null receiver is ignored on adding, hence the size of 2 below.
        rc.addTouchReceiver(nullptr);
        rc.addTouchReceiver(&b);
        EXPECT_EQ(rc.getSize(), 2);
        auto t = std::make_shared<Touch>(1, engine::Vec2{0, 0}, Touch::TOUCH_DOWN);
        EXPECT_EQ(rc.handleTouch(t), c.result);
        EXPECT_EQ(!b.seen.empty(), c.secondAsked);
        EXPECT_TRUE(rc.handleTouchWithParentResult(t, true));
        EXPECT_EQ(a.seen.size(), 1u);  // a true parent result asks nobody
    }
    TouchReceiversCollection empty;
    EXPECT_FALSE(empty.handleTouch(std::make_shared<Touch>(1, engine::Vec2{0, 0}, Touch::TOUCH_DOWN)));

    Recorder twice;
    TouchReceiversCollection rc;
    rc.addTouchReceiver(&twice);
    rc.addTouchReceiver(&twice);
    // Registrations are not merged: a receiver added twice is asked twice for one touch, and one
    // removal takes away just one of the two.
    rc.handleTouch(std::make_shared<Touch>(1, engine::Vec2{0, 0}, Touch::TOUCH_DOWN));
    EXPECT_EQ(twice.seen.size(), 2u);
    rc.removeTouchReceiver(&twice);
    EXPECT_EQ(rc.getSize(), 1);
}

TEST(TouchReceiversCollection, AReceiverRemovedDuringTheWalkIsNeverCalled) {
    // Each receiver notes its name; "a" changes the collection while it handles the touch.
    struct Named : TouchReceiver {
        Named(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
        bool handleTouch(const TouchPtr&) override {
            log.push_back(name);
            if (onTouch) onTouch();
            return false;
        }
        std::string name;
        std::vector<std::string>& log;
        std::function<void()> onTouch;
    };
    std::vector<std::string> log;
    TouchReceiversCollection rc;
    Named a("a", log), c("c", log), d("d", log);
    // Lives on the heap, unlike the others, so that it can be destroyed in the middle of the walk.
    auto b = std::make_unique<Named>("b", log);
    rc.addTouchReceiver(&a);
    rc.addTouchReceiver(b.get());
    rc.addTouchReceiver(&c);
    a.onTouch = [&] {
        rc.removeTouchReceiver(b.get());
        b.reset();  // freed: calling it now would touch freed memory
        rc.addTouchReceiver(&d);
        a.onTouch = nullptr;
    };
    auto t = std::make_shared<Touch>(1, engine::Vec2{0, 0}, Touch::TOUCH_DOWN);
    EXPECT_FALSE(rc.handleTouch(t));
    // b is skipped, c still asked; d, added during the walk, waits for the next touch.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    // The callback cleared itself during the first touch, so this walk changes nothing and shows
    // the list as it was left: b gone, d at the end.
    EXPECT_FALSE(rc.handleTouch(t));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));

    // Clearing during a walk skips everyone after the clearing receiver.
    log.clear();
    a.onTouch = [&] { rc.clear(); };
    rc.handleTouch(t);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(rc.isEmpty());
}

TEST(MouseInputController, TabMirrorsASecondFinger) {
    EventLog log;
    bool tab = false;
    MouseInputController mouse(&log);
    // The lambda reads tab by reference, so setting the variable below acts as pressing or
    // releasing the key.
    mouse.setKeyQuery([&](int key) { return key == MouseInputController::TAB_KEY && tab; });

    mouse.onMouseMove({5, 5});  // a hover still sends a move; the controller drops it
    tab = true;
    mouse.onMouseLeftClick(true, {100, 50});
    // Letting go of the key sends no event by itself; the controller notices it at the next mouse
    // move.
    tab = false;
    mouse.onMouseMove({110, 50});
    mouse.onMouseLeftClick(false, {110, 50});

    ASSERT_EQ(log.events.size(), 6u);
    EXPECT_EQ(log.events[0].type, Touch::TOUCH_MOVE);
    EXPECT_EQ(log.events[1].type, Touch::TOUCH_DOWN);
    EXPECT_EQ(log.events[1].id, 1);
    EXPECT_EQ(log.events[2].type, Touch::TOUCH_DOWN);
    EXPECT_EQ(log.events[2].id, 2);
    // The second finger is the first one mirrored through the origin, so (100, 50) becomes (-100,
    // -50).
    EXPECT_EQ(log.events[2].pos, (engine::Vec2{-100, -50}));
    // Releasing Tab first lifts finger 2 at its last point, then moves finger 1.
    EXPECT_EQ(log.events[3].type, Touch::TOUCH_UP);
    EXPECT_EQ(log.events[3].id, 2);
    EXPECT_EQ(log.events[3].pos, (engine::Vec2{-100, -50}));
    EXPECT_EQ(log.events[4].type, Touch::TOUCH_MOVE);
    EXPECT_EQ(log.events[4].id, 1);
    EXPECT_EQ(log.events[5].type, Touch::TOUCH_UP);
    for (const auto& e : log.events) EXPECT_EQ(e.tapCount, 1);
}

TEST(MouseInputController, HoverReachesNoReceiver) {
    TouchController c;
    Recorder r;
    c.addTouchReceiver(&r);
    MouseInputController mouse(&c);
    mouse.onMouseMove({5, 5});
    mouse.onMouseMove({6, 5});
    // The mouse does send both hover moves, but no down has opened a record for them, so the
    // controller stops them. The click afterwards gives just a down and an up, types 0 and 2.
    EXPECT_TRUE(r.seen.empty());
    mouse.onMouseLeftClick(true, {6, 5});
    mouse.onMouseLeftClick(false, {6, 5});
    EXPECT_EQ(r.types, (std::vector<int>{0, 2}));
}
