#pragma once
#include <memory>
#include <string>

#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "services/AssetService.h"

// A headless engine at 1024 x 768 with the desktop configuration and the asset service over the
// test bundle: what every bundle walk needs before it reads anything.
inline engine::Engine* startBundleServices() {
    engine::PlatformOptions o;
    o.headless = true;
    auto* eng = new engine::Engine(o);
    setScreenSize(1024, 768);
    loadConfigModule();
    config.loadConfiguration("desktop");
    config.client.bundle_path = SKI_TEST_BUNDLE;
    AssetService::create().initObject();
    return eng;
}

// The folder part of a bundle path, with its slash.
inline std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
