/*
 * Chooses the backend: headless without renderOffscreen gets HeadlessPlatform, and other
 * combinations get SdlPlatform, whose window still waits for openWindow().
 */
#include "engine/platform/Platform.h"

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

namespace engine {

std::unique_ptr<Platform> Platform::create(const PlatformOptions& options) {
    if (options.headless && !options.renderOffscreen) return std::make_unique<HeadlessPlatform>(options);
    return std::make_unique<SdlPlatform>(options);
}

}  // namespace engine
