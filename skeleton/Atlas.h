#pragma once
#include <optional>
#include <string>
#include <vector>

namespace spine {

// A text atlas of one page: a four-line page header, then one record per region (a name line
// followed by "key: value" lines).
class Atlas {
public:
    // The texture filters a page names, as the OpenGL constants.
    enum class Filter {
        NEAREST = 0x2600,
        LINEAR = 0x2601,
        MIPMAP_NEAREST_NEAREST = 0x2700,
        MIPMAP_LINEAR_NEAREST = 0x2701,
        MIPMAP_NEAREST_LINEAR = 0x2702,
        MIPMAP_LINEAR_LINEAR = 0x2703,
    };
    struct Page {
        std::string name;
        Filter minFilter = Filter::LINEAR;
        Filter maxFilter = Filter::LINEAR;
    };
    struct Region {
        std::string name;
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    // Reads the file at path; raises an error when it cannot be read.
    explicit Atlas(const std::string& path);

    const Region* findRegion(const std::string& name) const;
    // "Nearest", "Linear", "MipMapNearestNearest" and the like; nothing for other names.
    static std::optional<Filter> filterNamed(const std::string& name);

    Page page;
    std::vector<Region> regions;
};

}  // namespace spine
