/*
 * Turns the text of an atlas description into frame records, reporting failure through the
 * result's outcome. scan parses the text, checks the page's name and size, then walks the frames
 * and turns pixel rectangles into fractions of the page. The helpers look members up by key and
 * give an empty value for a missing or mistyped one, so damaged input is met by plain tests.
 */
#include "services/AtlasScanner.h"

#include "engine/io/Json.h"

namespace {

using engine::Json;

// Atlas files nest four deep; far deeper is a damaged or hostile file.
constexpr int MAX_DEPTH = 64;

std::optional<double> number(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// Only a JSON true counts: a missing key, a number or the string "true" all read as false.
bool flag(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// The pointer refers into the parsed document and is valid only while that document lives.
const Json* child(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The kept rectangle within the untrimmed image; a frame that leaves it out is whole.
AtlasFrame::Offset trimOffset(const Json& record) {
    // The defaults (offset 0, scale 1) mean the whole image, so each early return below leaves the
    // placement unchanged.
    AtlasFrame::Offset offset;
    const Json* kept = child(record, "spriteSourceSize");
    const Json* source = child(record, "sourceSize");
    if (!kept || !source) return offset;
    auto x = number(*kept, "x"), y = number(*kept, "y"), w = number(*kept, "w"), h = number(*kept, "h");
    auto sw = number(*source, "w"), sh = number(*source, "h");
    if (!x || !y || !w || !h || !sw || !sh || *sw <= 0 || *sh <= 0) return offset;
    offset.x = *x / *sw;
    // The file measures y from the top, the offset from the bottom. A kept part with y 20 and h 60
    // in an image 100 high gives (100 - 60 - 20) / 100 = 0.2.
    offset.y = (*sh - *h - *y) / *sh;
    offset.xScale = *w / *sw;
    offset.yScale = *h / *sh;
    return offset;
}

// The page rectangle named opaque, or none when it is absent or does not lie on the page.
std::optional<AtlasFrame::UV> opaqueRect(const Json& record, double pageW, double pageH) {
    const Json* rect = child(record, "opaque");
    if (!rect) return std::nullopt;
    auto x = number(*rect, "x"), y = number(*rect, "y"), w = number(*rect, "w"), h = number(*rect, "h");
    // The comparisons are negated so that a NaN, which fails every ordering test, is rejected too.
    if (!x || !y || !w || !h || !(*w > 0) || !(*h > 0) || !(*x >= 0) || !(*y >= 0) || !(*x + *w <= pageW) ||
        !(*y + *h <= pageH))
        return std::nullopt;
    // scan has already checked that the page size is positive. On a 200 by 100 page, x 20, y 10, w
    // 60, h 40 becomes (0.1, 0.1, 0.4, 0.5).
    return AtlasFrame::UV{*x / pageW, *y / pageH, (*x + *w) / pageW, (*y + *h) / pageH};
}

}  // namespace

AtlasScanner::Result AtlasScanner::scan(const std::optional<std::string>& text) {
    Result result;
    if (!text || text->empty()) return result;
    auto json = engine::parseJson(*text, MAX_DEPTH);
    if (!json) {
        result.outcome = Outcome::NO_JSON;
        return result;
    }
    // Set ahead of the checks, so that every early return from here to the frame loop reports it.
    result.outcome = Outcome::NO_FRAMES_OR_META;
    if (!json->is_object()) return result;
    const Json* frames = child(*json, "frames");
    const Json* meta = child(*json, "meta");
    if (!frames || !frames->is_object() || !meta || !meta->is_object()) return result;
    const Json* image = child(*meta, "image");
    const Json* size = child(*meta, "size");
    if (!image || !image->is_string() || !size) return result;
    auto pageW = number(*size, "w"), pageH = number(*size, "h");
    if (!pageW || !pageH || *pageW <= 0 || *pageH <= 0) return result;

    const std::string& page = result.image = image->get<std::string>();
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the folder is empty;
    // "maps/a.png" gives "maps/".
    const std::string folder = page.substr(0, page.find_last_of('/') + 1);
    result.outcome = Outcome::SCANNED;
    for (const auto& [name, record] : frames->items()) {
        if (!record.is_object()) continue;
        const Json* rect = child(record, "frame");
        if (!rect) continue;
        auto x = number(*rect, "x"), y = number(*rect, "y"), w = number(*rect, "w"), h = number(*rect, "h");
        if (!x || !y || !w || !h) continue;
        AtlasFrame frame;
        frame.image = page;
        frame.rotated = flag(record, "rotated");
        frame.trimmed = flag(record, "trimmed");
        // A rotated frame occupies its height across the page and its width down it.
        double fw = frame.rotated ? *h : *w;
        double fh = frame.rotated ? *w : *h;
        // On a 100 by 100 page a rotated frame at (0, 0) with w 30 and h 50 ends at u1 0.5 and v1
        // 0.3.
        frame.uv.u0 = *x / *pageW;
        frame.uv.v0 = *y / *pageH;
        frame.uv.u1 = frame.uv.u0 + fw / *pageW;
        frame.uv.v1 = frame.uv.v0 + fh / *pageH;
        // Filled in whatever the trimmed flag says; AtlasDeck reads it only when the flag is set.
        frame.offset = trimOffset(record);
        frame.opaque = opaqueRect(record, *pageW, *pageH);
        result.frames.emplace_back(folder + name, frame);
    }
    return result;
}
