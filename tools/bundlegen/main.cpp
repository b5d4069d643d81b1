#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/bundlegen/BasicAssets.h"
#include "tools/bundlegen/Bundle.h"
#include "tools/bundlegen/Generator.h"
#include "tools/bundlegen/TitlePicture.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: bundlegen --out DIR [--threads N] [--timings]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int threads = bundlegen::Generator::MAX_THREADS;
    bool timings = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--timings"))
            timings = true;
        else
            return usage();
    }
    if (out.empty()) return usage();

    bundlegen::Generator generator;
    generator.add("basics", bundlegen::BasicAssets::write);
    generator.add("loading", bundlegen::TitlePicture::write);

    try {
        bundlegen::Bundle bundle;
        generator.run(bundle, threads);
        size_t written = bundle.commit(out);
        std::printf("bundlegen: %zu files (%zu changed), %.1f MB\n", bundle.paths().size(), written,
                    bundle.totalBytes() / 1e6);
        if (timings)
            for (const auto& [name, seconds] : generator.timings())
                std::printf("  %-24s %7.3f s\n", name.c_str(), seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bundlegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
