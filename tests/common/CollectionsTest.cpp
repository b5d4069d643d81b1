/*
 * Pins down the contracts of the small shared helpers: the two collections, Rectangle, StringUtils
 * and TimeSpanConverter. Most of the cases sit at the edges, such as empty or null input,
 * positions out of range and rectangles that only touch. The collections number their items
 * differently depending on the call, and these tests fix which call counts from zero and which
 * from one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/ItemsCollection.h"
#include "common/ItemsDictionary.h"
#include "common/Rectangle.h"
#include "common/StringUtils.h"
#include "common/TimeSpanConverter.h"

TEST(ItemsCollection, PositionsCountFromZeroAndAbsentItemsAreNotStored) {
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2), c = std::make_shared<int>(3);
    ItemsCollection<std::shared_ptr<int>> items;
    items.addItem(a);
    // Skipped without leaving a gap: b still lands at position 1 and the size ends at 3.
    items.addItem(nullptr);
    items.addItem(b);
    items.addItem(c);
    EXPECT_EQ(items.getSize(), 3);
    EXPECT_EQ(items.getItem(0), a);
    EXPECT_EQ(items.getItem(3), nullptr);
    EXPECT_EQ(items.getItem(-1), nullptr);
    EXPECT_EQ(items.findItem(c), 2);
    EXPECT_EQ(items.findItem(nullptr), -1);
    // Identity, not value: an equal int elsewhere is a different item.
    EXPECT_FALSE(items.existsItem(std::make_shared<int>(1)));
    EXPECT_TRUE(items.removeItem(b));
    EXPECT_FALSE(items.removeItem(b));
    // Removing b closes the gap, so c moves from position 2 to 1.
    EXPECT_EQ(items.getItem(1), c);
}

TEST(ItemsCollection, PredicatesSelectionAndOrder) {
    ItemsCollection<int> items(std::vector<int>{5, 1, 4});
    // An empty collection answers false here, unlike std::all_of, which would say true.
    EXPECT_FALSE(ItemsCollection<int>().allTrue([](int) { return true; }));
    EXPECT_FALSE(ItemsCollection<int>().anyTrue([](int) { return true; }));
    EXPECT_TRUE(items.allTrue([](int x) { return x > 0; }));
    EXPECT_TRUE(items.anyTrue([](int x) { return x == 4; }));
    EXPECT_EQ(items.selectItems([](int x) { return x > 1; }).items(), (std::vector<int>{5, 4}));
    // A missing predicate selects nothing rather than everything.
    EXPECT_TRUE(items.selectItems(nullptr).isEmpty());
    items.sort([](int a, int b) { return a < b; });
    EXPECT_EQ(items.items(), (std::vector<int>{1, 4, 5}));
    std::vector<int> positions;
    items.forEach([&](int, int pos) { positions.push_back(pos); });
    // forEach hands out positions from 1, while getItem and findItem count from 0.
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
    ItemsCollection<int> more;
    more.addItemsFromCollection(&items);
    // A null source adds nothing, so the size stays at 3.
    more.addItemsFromCollection(nullptr);
    EXPECT_EQ(more.getSize(), 3);
}

TEST(ItemsCollection, AppendedToItselfItHoldsItsItemsTwice) {
    // Notes a copy made from an item whose life has ended, as one read from the storage a
    // growing vector has just left would be.
    struct Item {
        Item(int value, bool* copiedFromEnded) : value(value), copiedFromEnded(copiedFromEnded) {}
        // The copy starts alive through the member's default, and only the source is checked.
        // Declaring this constructor also rules out an implicit move, so a growing vector copies
        // its items through here too.
        Item(const Item& o) : value(o.value), copiedFromEnded(o.copiedFromEnded) {
            if (!o.alive) *copiedFromEnded = true;
        }
        ~Item() { alive = false; }
        int value;
        bool* copiedFromEnded;
        volatile bool alive = true;  // volatile: the destructor's store is not optimised away
    };
    bool copiedFromEnded = false;
    ItemsCollection<Item> items(std::vector<Item>{{1, &copiedFromEnded}, {2, &copiedFromEnded}, {3, &copiedFromEnded}});
    // Source and target are the same vector, so growing it partway can free the very items still
    // to be copied.
    items.addItemsFromCollection(&items);
    EXPECT_FALSE(copiedFromEnded);
    std::vector<int> values;
    for (const Item& item : items.items()) values.push_back(item.value);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST(ItemsDictionary, ReplacingKeepsPlaceAndIndexCountsFromOne) {
    ItemsDictionary<std::string, int> d;
    d.insertItem("a", 1);
    d.insertItem("b", 2);
    // Overwrites the value in place: "a" stays at index 1, now with 10, and the size stays 2.
    d.insertItem("a", 10);
    EXPECT_EQ(d.size(), 2);
    EXPECT_EQ(d.getItemByIndex(1), 10);
    EXPECT_EQ(d.getItemByIndex(2), 2);
    EXPECT_EQ(d.getItemByIndex(0), std::nullopt);
    EXPECT_EQ(d.getItemByIndex(3), std::nullopt);
    EXPECT_EQ(d.getItem("zz"), std::nullopt);
    EXPECT_TRUE(d.removeItem("a"));
    EXPECT_FALSE(d.existItem("a"));
    // With "a" gone, "b" moves up from index 2 to 1.
    EXPECT_EQ(d.getItemByIndex(1), 2);
}

TEST(Rectangle, InsideAndIntersection) {
    // Position first, then size. Both are optional, hence the double braces, and the last check
    // below passes std::nullopt for one.
    Rectangle base({{0, 0}}, {{10, 10}});
    struct Case {
        engine::Vec2 pos, size;
        bool inside, intersects;
    } cases[] = {
        {{10, 0}, {5, 5}, false, false},  // touching along an edge
        {{9, 0}, {5, 5}, false, true},     {{2, 2}, {3, 3}, true, true},
        {{0, 0}, {10, 10}, true, true},     // edges included
        {{-5, -5}, {30, 30}, false, true},  // the other contains this one
        {{0, 20}, {5, 5}, false, false},
    };
    for (const auto& c : cases) {
        Rectangle other({c.pos}, {c.size});
        EXPECT_EQ(base.isInsideRect(other), c.inside) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(base.isIntersected(other), c.intersects) << c.pos.x << "," << c.pos.y;
    }
    try {
        Rectangle broken(std::nullopt, {{1, 1}});
        FAIL() << "a missing parameter must fail";
    } catch (const std::exception& e) {
        // rfind with position 0 tests for a prefix, so the rest of the message may vary.
        EXPECT_EQ(std::string(e.what()).rfind("Rectangle initialization failure: ", 0), 0u);
    }
}

TEST(StringUtils, CaseInsensitiveAndEmpty) {
    EXPECT_TRUE(StringUtils::equalsIgnoreCase(std::string("osx"), std::string("OSX")));
    EXPECT_FALSE(StringUtils::equalsIgnoreCase(std::string("osx"), std::string("OSX2")));
    EXPECT_FALSE(StringUtils::equalsIgnoreCase(std::nullopt, std::string("OSX")));
    EXPECT_TRUE(StringUtils::isEmpty(std::nullopt));
    EXPECT_TRUE(StringUtils::isEmpty(std::string()));
    EXPECT_FALSE(StringUtils::isEmpty(std::string("x")));
}

TEST(TimeSpanConverter, SplitsFromTheLargestUnit) {
    // Units above the largest one stay 0 and their time goes into the largest: 200000 s is 2 days
    // 7 h 33 min 20 s, or 55 h 33 min 20 s when hours are the largest. Only the seconds keep a
    // fraction.
    struct Case {
        double seconds;
        TimeSpanConverter::Unit largest;
        double weeks, days, hours, minutes, secs;
    } cases[] = {
        {200000, TimeSpanConverter::DAY, 0, 2, 7, 33, 20},        {200000, TimeSpanConverter::HOUR, 0, 0, 55, 33, 20},
        {59.5, TimeSpanConverter::MINUTE, 0, 0, 0, 0, 59.5},      {1300000, TimeSpanConverter::WEEK, 2, 1, 1, 6, 40},
        {125.25, TimeSpanConverter::SECONDS, 0, 0, 0, 0, 125.25},
    };
    for (const auto& c : cases) {
        TimeSpanConverter t(c.largest);
        t.initTimeSpan(c.seconds);
        EXPECT_EQ(t.getWeeks(), c.weeks);
        EXPECT_EQ(t.getDays(), c.days);
        EXPECT_EQ(t.getHours(), c.hours);
        EXPECT_EQ(t.getMinutes(), c.minutes);
        EXPECT_DOUBLE_EQ(t.getSeconds(), c.secs);
    }
    TimeSpanConverter t(TimeSpanConverter::DAY);
    t.initTimeSpan(200000);
    t.convertTimeSpan(TimeSpanConverter::MINUTE);
    EXPECT_EQ(t.getDays(), 0);
    // The whole span is split again, not just its minutes part: 2 * 1440 + 7 * 60 + 33 = 3333.
    EXPECT_EQ(t.getMinutes(), 3333);
}
