#pragma once

namespace bundlegen {

// Files the generator reads from the machine. They come from Debian's fonts-bebas-neue.
struct SourceFiles {
    static constexpr const char* FONT = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
    // The lighter cut of the same face, for long lettering drawn into pictures.
    static constexpr const char* FONT_BOOK = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Book.otf";
    static constexpr const char* FONT_LICENCE = "/usr/share/doc/fonts-bebas-neue/copyright";
};

}  // namespace bundlegen
