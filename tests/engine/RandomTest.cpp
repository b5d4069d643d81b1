/*
 * Checks that a seed fixes the generator's sequence, and that integer ranges reach both ends while
 * real values stay in [0, 1).
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

TEST(RandomTest, SameSeedSameSequence) {
    engine::Random a, b, c;
    a.seed(42);
    b.seed(42);
    c.seed(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        // One differing draw is enough, since two sequences may agree at a single position by
        // chance.
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesIncludeBothEnds) {
    engine::Random r;
    r.seed(0);  // zero is a valid seed
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
        double u = r.next();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
    }
    // All five values from -2 to 2 must turn up; with 2000 draws a missing one is no accident.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.range(7, 7), 7);
    // The full span of int does not overflow: both signs come up.
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        int v = r.range(INT_MIN, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}
