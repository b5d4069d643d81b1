/*
 * Feeds page descriptions in JSON to the scanner and checks the outcome and the frames it yields.
 * Frame rectangles become fractions of the page size, trim offsets fractions of the untrimmed
 * image, and names are put under the folder of the page image. Faults are graded: a description
 * unusable as a whole fails with a reason and no frames, a record without a usable rectangle is
 * dropped alone, and a bad optional value costs only that value.
 */
#include "services/AtlasScanner.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Outcome = AtlasScanner::Outcome;

// Gives up the order of the frames for lookup by path. The check is an EXPECT because ASSERT
// cannot be used in a function that returns a value, so after a failed scan the caller goes on
// with whatever frames there are.
std::map<std::string, AtlasFrame> framesOf(const std::string& text) {
    auto result = AtlasScanner::scan(text);
    EXPECT_EQ(result.outcome, Outcome::SCANNED);
    return {result.frames.begin(), result.frames.end()};
}

// Page width and height differ, as do those of the frames, so swapped axes would show. The last
// record has only its rectangle, to cover the defaults.
const char* PAGE = R"({
  "frames": {
    "plain.png":   {"frame": {"x": 10, "y": 20, "w": 100, "h": 50}, "rotated": false, "trimmed": false,
                    "spriteSourceSize": {"x": 0, "y": 0, "w": 100, "h": 50}, "sourceSize": {"w": 100, "h": 50}},
    "turned.png":  {"frame": {"x": 10, "y": 20, "w": 100, "h": 50}, "rotated": true, "trimmed": false},
    "trimmed.png": {"frame": {"x": 0, "y": 0, "w": 80, "h": 40}, "rotated": false, "trimmed": true,
                    "spriteSourceSize": {"x": 10, "y": 5, "w": 80, "h": 40}, "sourceSize": {"w": 100, "h": 50}},
    "parts/arm.png": {"frame": {"x": 512, "y": 256, "w": 8, "h": 8}}
  },
  "meta": {"image": "spine/ice/ice_atlas.png", "size": {"w": 1024, "h": 512}, "scale": "1"}
})";

TEST(AtlasScanner, FramesAreFiledUnderThePageFolder) {
    auto result = AtlasScanner::scan(std::string(PAGE));
    ASSERT_EQ(result.outcome, Outcome::SCANNED);
    EXPECT_EQ(result.image, "spine/ice/ice_atlas.png");
    // A vector, not a map: the comparison below also pins the order, which follows the
    // description, and the number of frames.
    std::vector<std::string> paths;
    for (const auto& [path, frame] : result.frames) {
        paths.push_back(path);
        EXPECT_EQ(frame.image, "spine/ice/ice_atlas.png");
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"spine/ice/plain.png", "spine/ice/turned.png", "spine/ice/trimmed.png",
                                               "spine/ice/parts/arm.png"}));

    auto atRoot = framesOf(R"({"frames": {"a.png": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}}},
                               "meta": {"image": "page.png", "size": {"w": 2, "h": 2}}})");
    // A page without a folder leaves the name as it is, with nothing put before it.
    EXPECT_EQ(atRoot.count("a.png"), 1u);
}

// The offset holds the left and bottom edges of the kept part, then its width and height, all as
// fractions of the whole image; 0, 0, 1, 1 means nothing was cut.
struct FrameCase {
    const char* path;
    AtlasFrame::UV uv;
    bool rotated, trimmed;
    AtlasFrame::Offset offset;
};

TEST(AtlasScanner, FrameRectanglesAndTrimOffsets) {
    // The dot after 1024 and 512 matters: 10 / 1024 in integers would be 0. For the turned frame,
    // u runs from 10 to 10 + 50 and v from 20 to 20 + 100. For the trimmed one, 50 - 5 - 40 = 5
    // rows lie below the kept part, so y is 5 / 50 = 0.1.
    const FrameCase cases[] = {
        {"spine/ice/plain.png", {10 / 1024., 20 / 512., 110 / 1024., 70 / 512.}, false, false, {0, 0, 1, 1}},
        // Stored turned, the frame takes its height across the page and its width down it.
        {"spine/ice/turned.png", {10 / 1024., 20 / 512., 60 / 1024., 120 / 512.}, true, false, {0, 0, 1, 1}},
        {"spine/ice/trimmed.png", {0, 0, 80 / 1024., 40 / 512.}, false, true, {0.1, 0.1, 0.8, 0.8}},
        // No trim keys: the frame is its whole image.
        {"spine/ice/parts/arm.png", {0.5, 0.5, 520 / 1024., 264 / 512.}, false, false, {0, 0, 1, 1}},
    };
    auto frames = framesOf(PAGE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Has to come before the lookup, as operator[] would add an empty frame for a missing
        // path.
        ASSERT_EQ(frames.count(c.path), 1u);
        const AtlasFrame& f = frames[c.path];
        EXPECT_DOUBLE_EQ(f.uv.u0, c.uv.u0);
        EXPECT_DOUBLE_EQ(f.uv.v0, c.uv.v0);
        EXPECT_DOUBLE_EQ(f.uv.u1, c.uv.u1);
        EXPECT_DOUBLE_EQ(f.uv.v1, c.uv.v1);
        EXPECT_EQ(f.rotated, c.rotated);
        EXPECT_EQ(f.trimmed, c.trimmed);
        EXPECT_DOUBLE_EQ(f.offset.x, c.offset.x);
        EXPECT_DOUBLE_EQ(f.offset.y, c.offset.y);
        EXPECT_DOUBLE_EQ(f.offset.xScale, c.offset.xScale);
        EXPECT_DOUBLE_EQ(f.offset.yScale, c.offset.yScale);
    }
}

TEST(AtlasScanner, OpaqueRectanglesOnThePageOnly) {
    struct Case {
        const char* what;
        const char* opaque;  // the record's "opaque" value, or nullptr for none
        std::optional<AtlasFrame::UV> want;
    };
    // The limit is the page, not the frame: the first rectangle reaches one pixel beyond the frame
    // on every side and is accepted. 24 + 1000 = 1024 and 12 + 500 = 512 just fit, while 1000 + 25
    // and 500 + 13 are one pixel too far.
    const Case cases[] = {
        {"read as page fractions", R"({"x": 9, "y": 30, "w": 102, "h": 40})",
         AtlasFrame::UV{9 / 1024., 30 / 512., 111 / 1024., 70 / 512.}},
        {"up to the page's far corner", R"({"x": 24, "y": 12, "w": 1000, "h": 500})",
         AtlasFrame::UV{24 / 1024., 12 / 512., 1, 1}},
        {"absent", nullptr, std::nullopt},
        {"past the right edge", R"({"x": 1000, "y": 0, "w": 25, "h": 4})", std::nullopt},
        {"past the bottom edge", R"({"x": 0, "y": 500, "w": 4, "h": 13})", std::nullopt},
        {"left of the page", R"({"x": -1, "y": 0, "w": 4, "h": 4})", std::nullopt},
        {"empty", R"({"x": 0, "y": 0, "w": 0, "h": 4})", std::nullopt},
        {"not numbers", R"({"x": "0", "y": 0, "w": 4, "h": 4})", std::nullopt},
        {"not an object", "[1, 2, 3, 4]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Left without its closing brace so that "opaque" can be appended; the text after it
        // closes both the record and the frames.
        std::string record = R"({"frame": {"x": 10, "y": 31, "w": 100, "h": 38})";
        if (c.opaque) record += std::string(R"(, "opaque": )") + c.opaque;
        auto frames = framesOf(R"({"frames": {"a.png": )" + record +
                               R"(}}, "meta": {"image": "p.png", "size": {"w": 1024, "h": 512}}})");
        ASSERT_EQ(frames.count("a.png"), 1u) << "the frame is kept whatever its opaque rectangle says";
        const auto& got = frames["a.png"].opaque;
        // From here on both are present or both absent, so testing one of them below is enough.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (!got) continue;
        EXPECT_DOUBLE_EQ(got->u0, c.want->u0);
        EXPECT_DOUBLE_EQ(got->v0, c.want->v0);
        EXPECT_DOUBLE_EQ(got->u1, c.want->u1);
        EXPECT_DOUBLE_EQ(got->v1, c.want->v1);
    }
}

TEST(AtlasScanner, TrimOffsetIsMeasuredFromTheBottom) {
    // Kept 20 by 10 at the top-left corner of a 100 by 50 image: 40 of 50 rows lie below it.
    auto frames = framesOf(R"({"frames": {"a.png": {"frame": {"x": 0, "y": 0, "w": 20, "h": 10}, "trimmed": true,
                                  "spriteSourceSize": {"x": 0, "y": 0, "w": 20, "h": 10},
                                  "sourceSize": {"w": 100, "h": 50}}},
                               "meta": {"image": "p.png", "size": {"w": 64, "h": 64}}})");
    // (50 - 0 - 10) / 50. Measured from the top, it would be 0.
    EXPECT_DOUBLE_EQ(frames["a.png"].offset.y, 0.8);
    EXPECT_DOUBLE_EQ(frames["a.png"].offset.yScale, 0.2);
}

// A usable page with one more member nested `depth` deep in all.
std::string nestedPage(int depth) {
    // The page's own object is the first level, so a depth of 64 takes 63 arrays. The depth must
    // be at least 1, since a negative count would turn into a huge string length.
    return R"({"frames": {}, "meta": {"image": "p.png", "size": {"w": 4, "h": 4}}, "extra": )" +
           std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

// No text and empty text count as no data, and text that does not parse as no JSON. Anything that
// parses still needs an object of frames, a string for the image and a size without zeros. The two
// rows that scan mark the borders: a page with no frames is usable, and so is nesting of exactly
// 64.
TEST(AtlasScanner, UnusableDescriptionsFailWithTheirReason) {
    const struct {
        std::optional<std::string> text;
        Outcome outcome;
    } cases[] = {
        {std::nullopt, Outcome::NO_DATA},
        {"", Outcome::NO_DATA},
        {"{\"frames\": {", Outcome::NO_JSON},
        {"not json at all", Outcome::NO_JSON},
        {"{}", Outcome::NO_FRAMES_OR_META},
        {"[1, 2]", Outcome::NO_FRAMES_OR_META},
        {R"({"frames": {}})", Outcome::NO_FRAMES_OR_META},
        {R"({"meta": {"image": "p.png", "size": {"w": 4, "h": 4}}})", Outcome::NO_FRAMES_OR_META},
        {R"({"frames": [], "meta": {"image": "p.png", "size": {"w": 4, "h": 4}}})", Outcome::NO_FRAMES_OR_META},
        {R"({"frames": {}, "meta": {"image": "p.png"}})", Outcome::NO_FRAMES_OR_META},
        {R"({"frames": {}, "meta": {"image": "p.png", "size": {"w": 0, "h": 4}}})", Outcome::NO_FRAMES_OR_META},
        {R"({"frames": {}, "meta": {"image": 7, "size": {"w": 4, "h": 4}}})", Outcome::NO_FRAMES_OR_META},
        {R"({"frames": {}, "meta": {"image": "p.png", "size": {"w": 4, "h": 4}}})", Outcome::SCANNED},
        // Nested past the readers' bound of 64: a damaged file.
        {nestedPage(64), Outcome::SCANNED},
        {nestedPage(65), Outcome::NO_JSON},
        {nestedPage(60000), Outcome::NO_JSON},
    };
    for (const auto& c : cases) {
        // Cut short because the deepest case is well over 100,000 characters long.
        SCOPED_TRACE(c.text.value_or("(none)").substr(0, 80));
        auto result = AtlasScanner::scan(c.text);
        EXPECT_EQ(result.outcome, c.outcome);
        // Holds for the rows that scan too, as their frames are empty.
        EXPECT_TRUE(result.frames.empty());
    }
}

// The bad records are a number, a rectangle with text for its width, and one with no rectangle.
// The good one has unusable trim keys, including a zero size that could not be divided by, and
// falls back to the whole image.
TEST(AtlasScanner, FrameWithoutRectangleIsLeftOutAndTheRestKept) {
    auto frames = framesOf(R"({"frames": {
                                   "bad1.png": 5,
                                   "bad2.png": {"frame": {"x": 0, "y": 0, "w": "wide", "h": 4}},
                                   "bad3.png": {"rotated": true},
                                   "good.png": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4},
                                                "spriteSourceSize": "odd", "sourceSize": {"w": 0, "h": 0}}},
                               "meta": {"image": "p.png", "size": {"w": 8, "h": 8}}})");
    ASSERT_EQ(frames.size(), 1u);
    // 4 of the page's 8 pixels.
    EXPECT_DOUBLE_EQ(frames["good.png"].uv.u1, 0.5);
    EXPECT_DOUBLE_EQ(frames["good.png"].offset.xScale, 1);
}

}  // namespace
