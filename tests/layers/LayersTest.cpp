#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/skeleton/TempFolder.h"

// The layers of the code, bottom up, read from every #include line: a folder may include its
// own files and those of the folders below it, and only the engine's platform folder (and the
// generator, which writes pictures) speaks to SDL. The build's include roots stop a library
// reaching up into another; this also keeps the folders within the game library in order.
namespace {
namespace fs = std::filesystem;

struct Layer {
    std::string folder;  // relative to the source root; a file's layer is its longest match
    std::vector<std::string> may;
    bool sdl = false;
};

// The folders in the order they build on each other; a folder of the game sees all before it.
const std::vector<std::string> BOTTOM_UP = {"engine/",  "skeleton/", "config/", "common/",
                                            "touches/", "services/", "game/",   "automation/"};

std::vector<std::string> upTo(const std::string& last) {
    std::vector<std::string> out;
    for (const std::string& folder : BOTTOM_UP) {
        out.push_back(folder);
        if (folder == last) break;
    }
    return out;
}

const std::vector<Layer> LAYERS = {
    {"engine/", {"engine/"}},
    {"engine/platform/", {"engine/"}, true},
    {"skeleton/", {"engine/", "skeleton/"}},
    {"config/", {"engine/", "config/"}},
    {"common/", upTo("common/")},
    {"touches/", upTo("touches/")},
    {"services/", upTo("services/")},
    {"game/", upTo("game/")},
    {"automation/", BOTTOM_UP},
    {"main.cpp", BOTTOM_UP},
    {"tools/preview/", BOTTOM_UP},
    {"tools/bundlegen/", {"engine/", "config/", "tools/bundlegen/"}, true},
};

const Layer* layerOf(const std::string& file) {
    const Layer* best = nullptr;
    for (const Layer& layer : LAYERS)
        if (file.starts_with(layer.folder) && (!best || layer.folder.size() > best->folder.size())) best = &layer;
    return best;
}

std::string joined(const std::vector<std::string>& folders) {
    std::string out;
    for (const std::string& f : folders) out += (out.empty() ? "" : ", ") + f;
    return out;
}

struct Include {
    std::string file;  // relative to the source root
    int line;
    const Layer* layer;
    std::string target;  // as written
    std::string path;    // the project file it names; empty for another library's header
};

struct Scan {
    std::vector<std::string> breaches;    // "FILE:LINE: includes TARGET; FOLDER may include ..."
    std::map<std::string, int> includes;  // project includes read, by layer folder
};

bool namesSdl(const std::string& target) { return target.starts_with("SDL"); }

// A quoted include is the file beside the includer when there is one (so "../" cannot slip
// past), else a path from the source root, as the include roots resolve it.
std::string resolved(const fs::path& root, const fs::path& file, const std::string& target) {
    fs::path beside = file.parent_path() / target;
    if (fs::exists(beside)) return fs::relative(fs::weakly_canonical(beside), fs::weakly_canonical(root)).string();
    std::string path = fs::path(target).lexically_normal().string();
    return fs::exists(root / path) ? path : "";
}

void readFile(const fs::path& root, const fs::path& file, std::vector<Include>& out) {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::string name = fs::relative(file, root).string();
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, INCLUDE)) continue;
        std::string target = m[2].str();
        bool quoted = m[1].str() == "\"";
        out.push_back(
            {name, number, layerOf(name), target, quoted && !namesSdl(target) ? resolved(root, file, target) : ""});
    }
}

std::vector<Include> readTree(const fs::path& root) {
    std::vector<Include> out;
    for (const Layer& layer : LAYERS) {
        fs::path start = root / layer.folder;
        if (fs::is_regular_file(start)) readFile(root, start, out);
        if (!fs::is_directory(start)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(start)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
            // A nested layer's files are read with the nested layer.
            if (layerOf(fs::relative(entry.path(), root).string()) == &layer) readFile(root, entry.path(), out);
        }
    }
    return out;
}

Scan scanTree(const fs::path& root) {
    std::vector<Include> includes = readTree(root);
    // Headers that bring SDL along: including one speaks to SDL too.
    std::set<std::string> sdlHeaders;
    for (const Include& inc : includes)
        if (namesSdl(inc.target)) sdlHeaders.insert(inc.file);
    Scan scan;
    for (const Include& inc : includes) {
        std::string where = inc.file + ":" + std::to_string(inc.line) + ": includes " + inc.target;
        if (inc.path != inc.target && !inc.path.empty()) where += " (" + inc.path + ")";
        if (!inc.layer->sdl && (namesSdl(inc.target) || sdlHeaders.contains(inc.path)))
            scan.breaches.push_back(where + "; only engine/platform/ speaks to SDL");
        if (inc.path.empty()) continue;
        ++scan.includes[inc.layer->folder];
        bool allowed = false;
        for (const std::string& folder : inc.layer->may) allowed = allowed || inc.path.starts_with(folder);
        if (!allowed)
            scan.breaches.push_back(where + "; " + inc.layer->folder + " may include " + joined(inc.layer->may));
    }
    return scan;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}
}  // namespace

TEST(Layers, NoIncludeReachesUpwardsAndOnlyThePlatformSpeaksToSdl) {
    Scan scan = scanTree(SKI_TEST_SOURCE);
    EXPECT_TRUE(scan.breaches.empty()) << listed(scan.breaches);
    // Every layer was read (a wrong root or pattern would pass on nothing).
    for (const Layer& layer : LAYERS) EXPECT_GT(scan.includes[layer.folder], 0) << layer.folder;
}

TEST(Layers, UpwardIncludesAndStraySdlAreFound) {
    struct Case {
        std::string file;
        std::string line;
        std::string breach;  // the resolved target when the line is a breach, else empty
    };
    const std::vector<Case> cases = {
        {"engine/scene/A.cpp", "#include \"game/Globals.h\"", "game/Globals.h"},
        {"engine/core/B.cpp", "#include \"services/Audio.h\"", "services/Audio.h"},
        {"engine/scene/C.cpp", "  #  include \"game/Globals.h\"  // spaced", "game/Globals.h"},
        {"engine/scene/D.cpp", "// #include \"game/Globals.h\"", ""},
        {"engine/scene/E.cpp", "#include \"../../game/Globals.h\"", "game/Globals.h"},
        {"engine/scene/F.cpp", "#include \"Prop.h\"", ""},
        {"engine/scene/G.cpp", "#include <SDL2/SDL.h>", "SDL2/SDL.h"},
        {"engine/core/H.cpp", "#include \"SDL_timer.h\"", "SDL_timer.h"},
        {"engine/platform/I.cpp", "#include <SDL2/SDL_ttf.h>", ""},
        {"engine/platform/Window.h", "#include <SDL2/SDL.h>", ""},
        {"engine/platform/I2.cpp", "#include \"engine/platform/Window.h\"", ""},
        {"engine/scene/I3.cpp", "#include \"engine/platform/Window.h\"", "engine/platform/Window.h"},
        {"game/I4.cpp", "#include \"engine/platform/Window.h\"", "engine/platform/Window.h"},
        {"engine/scene/J.cpp", "#include \"engine/platform/Font.h\"", ""},
        {"skeleton/K.cpp", "#include \"engine/scene/Prop.h\"", ""},
        {"skeleton/L.cpp", "#include \"config/Config.h\"", "config/Config.h"},
        {"config/M.h", "#include \"services/Audio.h\"", "services/Audio.h"},
        {"common/timer/N.h", "#include \"services/Audio.h\"", "services/Audio.h"},
        {"common/O.cpp", "#include \"config/Config.h\"", ""},
        {"touches/P.cpp", "#include \"services/Audio.h\"", "services/Audio.h"},
        {"services/Q.h", "#include \"common/logging/Log.h\"", ""},
        {"services/R.cpp", "#include \"game/Globals.h\"", "game/Globals.h"},
        {"game/S.cpp", "#include <SDL2/SDL.h>", "SDL2/SDL.h"},
        {"game/T.cpp", "#include \"automation/Autoplay.h\"", "automation/Autoplay.h"},
        {"automation/U.cpp", "#include \"game/Globals.h\"", ""},
        {"automation/V.cpp", "#include \"tests/Helper.h\"", "tests/Helper.h"},
        {"main.cpp", "#include \"tools/bundlegen/Art.h\"", "tools/bundlegen/Art.h"},
        {"tools/bundlegen/W.cpp", "#include \"game/Globals.h\"", "game/Globals.h"},
        {"tools/bundlegen/X.cpp", "#include <SDL2/SDL_image.h>", ""},
        {"tools/bundlegen/Y.cpp", "#include \"config/Config.h\"", ""},
        {"tests/engine/Z.cpp", "#include \"game/Globals.h\"", ""},
    };
    TempFolder tree;
    fs::path root = tree.file("src");
    // The targets exist, as in a real tree; a header of another library does not count.
    for (const char* header :
         {"game/Globals.h", "services/Audio.h", "engine/scene/Prop.h", "config/Config.h", "common/logging/Log.h",
          "automation/Autoplay.h", "tests/Helper.h", "tools/bundlegen/Art.h", "engine/platform/Font.h"}) {
        fs::create_directories((root / header).parent_path());
        std::ofstream(root / header) << "#pragma once\n#include \"nlohmann/json.hpp\"\n";
    }
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        fs::create_directories((root / c.file).parent_path());
        std::ofstream(root / c.file) << "// " << c.file << "\n" << c.line << "\n";
        if (!c.breach.empty()) expected.push_back(c.file + ":2: " + c.breach);
    }

    Scan scan = scanTree(root);
    std::vector<std::string> found;
    for (const std::string& breach : scan.breaches) {
        // "FILE:LINE: includes TARGET ..." with the resolved target in brackets when it differs.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(breach, m, std::regex(R"(^(\S+:\d+: )includes ([^ ;]+)( \(([^)]+)\))?)")))
            << breach;
        found.push_back(m[1].str() + (m[4].matched ? m[4].str() : m[2].str()));
    }
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << listed(scan.breaches);
}
