#include "config/TextSlot.h"

#include <gtest/gtest.h>

namespace {

TEST(TextSlot, TagAndAlignmentFromTheSlotName) {
    const struct {
        const char* slot;
        std::optional<std::pair<std::string, std::string>> parsed;
    } cases[] = {
        {"_text-AMOUNT_UPGRADES-cc", std::pair{"AMOUNT_UPGRADES", "cc"}},
        {"_text-COINS-lb", std::pair{"COINS", "lb"}},
        {"_text-COINS-rt-extra", std::pair{"COINS", "rt"}},
        {"_text-COINS", std::nullopt},
        {"_text-COINS-", std::nullopt},
        {"_text--cc", std::nullopt},
        {"body", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        auto parsed = TextSlot::parse(c.slot);
        ASSERT_EQ(parsed.has_value(), c.parsed.has_value());
        if (!parsed) continue;
        EXPECT_EQ(parsed->tag, c.parsed->first);
        EXPECT_EQ(parsed->align, c.parsed->second);
    }
}

// The generator places a region from the anchor; the loader lays the box out from the region.
// Both must agree on where the text's left end, centre or right end, top, middle or bottom
// falls, or texts drawn into the art land beside it in the game.
TEST(TextSlot, TheAnchorIsWhereTheLoadersBoxPutsTheText) {
    const double w = 120, h = 30;
    const struct {
        const char* slot;
        double x, y;  // the anchor from the region's centre, y down
    } cases[] = {
        {"_text-A-lt", -60, -16.5},  // the region's left edge; 0.55 h above its centre
        {"_text-A-rb", 60, 28.5},    // its right edge; 0.95 h below
        {"_text-A-cc", -30, 6},      // a quarter width left; 0.2 h below
        {"_text-A-lc", -60, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const TextSlot slot = *TextSlot::parse(c.slot);
        const engine::Vec2 a = slot.anchor(w, h);
        EXPECT_NEAR(a.x, c.x, 1e-9);
        EXPECT_NEAR(a.y, c.y, 1e-9);
        // The same point read off the box, around the pivot (w/2, h/2).
        const TextSlot::Box b = slot.box(w, h, {0, 0}, std::nullopt);
        const double across = slot.across() == TextSlot::Across::LEFT    ? b.x0
                              : slot.across() == TextSlot::Across::RIGHT ? b.x1
                                                                         : (b.x0 + b.x1) / 2;
        const double down = slot.down() == TextSlot::Down::TOP      ? b.y0
                            : slot.down() == TextSlot::Down::BOTTOM ? b.y1
                                                                    : (b.y0 + b.y1) / 2;
        EXPECT_NEAR(across - w / 2, a.x, 1e-9);
        EXPECT_NEAR(down - h / 2, a.y, 1e-9);
    }
}

}  // namespace
