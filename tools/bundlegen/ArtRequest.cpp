/*
 * Turns an asset entry into what a drawer needs: a canvas of the right size and the parts of its
 * path.
 */
#include "tools/bundlegen/ArtRequest.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace bundlegen {

std::unique_ptr<Canvas> ArtRequest::canvas(engine::Vec2 fallback) const {
    engine::Vec2 size = entry.size.value_or(fallback);
    if (size.x <= 0 || size.y <= 0) throw std::invalid_argument("no design size for " + entry.path);
    return std::make_unique<Canvas>(size.x, size.y, pixelsPerUnit);
}

int ArtRequest::variant() const {
    const std::string& path = entry.path;
    size_t end = path.rfind('.');
    if (end == std::string::npos) end = path.size();
    // Walks back over the digits before the last dot, so "kust_03.png" yields "03" and then 3. A
    // number too large for int makes stoi throw.
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(path[start - 1]))) --start;
    return start == end ? 0 : std::stoi(path.substr(start, end - start));
}

std::string ArtRequest::folder() const {
    const size_t slash = entry.path.rfind('/');
    return slash == std::string::npos ? "" : entry.path.substr(0, slash + 1);
}

std::string ArtRequest::stem() const {
    const std::string file = entry.path.substr(folder().size());
    // A name without a dot is kept whole, since substr accepts npos as a length.
    return file.substr(0, file.rfind('.'));
}

}  // namespace bundlegen
