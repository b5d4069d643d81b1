/*
 * Chooses the backend from the options and reads the process's memory figures from the system.
 */
#include "engine/platform/Platform.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

namespace engine {

std::unique_ptr<Platform> Platform::create(const PlatformOptions& options) {
    // Offscreen rendering needs a real renderer, so a headless run with it still takes the SDL
    // backend.
    if (options.headless && !options.renderOffscreen) return std::make_unique<HeadlessPlatform>(options);
    return std::make_unique<SdlPlatform>(options);
}

MemoryUse Platform::memoryUse() const {
    MemoryUse use;
    // The second figure is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    // If either figure cannot be read, resident stays 0. With 4096-byte pages, 1000 pages give
    // 4096000 bytes.
    if (statm >> pages >> resident) use.resident = resident * static_cast<double>(sysconf(_SC_PAGESIZE));
    use.heap = static_cast<double>(mallinfo2().uordblks);
    return use;
}

}  // namespace engine
