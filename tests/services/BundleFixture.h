#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "services/AssetService.h"

// A throwaway bundle folder and a fresh asset service reading from it, with logging on so
// the service's log lines can be checked.
struct BundleFixture : ::testing::Test {
    void SetUp() override {
        root =
            std::filesystem::temp_directory_path() / ("ski_assets_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        loadConfigModule();
        config.loadConfiguration("desktop");
        config.client.bundle_path = bundle();
        DEVICE_RESOLUTION_CLASS.clear();
        savedLogging = LOGGING;
        LOGGING = true;
        LoggingService::get().setEnabledLogging(true);
        assets = &AssetService::create();
        assets->initObject();
    }

    void TearDown() override {
        AssetService::destroy();
        DEVICE_RESOLUTION_CLASS.clear();
        LOGGING = savedLogging;
        std::filesystem::remove_all(root);
    }

    std::string bundle() const { return root.string() + "/"; }

    void write(const std::string& path, const std::string& content) const {
        std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    // A 1 by 1 white PNG: content only matters when a renderer reads it.
    void writePng(const std::string& path) const {
        static const char PNG[] =
            "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08"
            "\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\xf8\x0f\x04\x00\x09\xfb"
            "\x03\xfd\xfb\x5e\x6b\x2b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
        write(path, std::string(PNG, sizeof PNG - 1));
    }

    // What the call wrote to the log (and anything else it printed).
    static std::string output(const std::function<void()>& call) {
        testing::internal::CaptureStderr();
        call();
        return testing::internal::GetCapturedStderr();
    }

    // True when the output has a log line of the named logger ending in the message.
    static bool logged(const std::string& out, const std::string& logger, const std::string& message) {
        return out.find("\t" + logger + "\t" + message + "\n") != std::string::npos;
    }

    std::filesystem::path root;
    AssetService* assets = nullptr;
    bool savedLogging = false;
};

// One slot of a test skeleton, showing one attachment of the given size on the root bone.
struct TestSlot {
    std::string slot;
    std::string attachment;
    double width = 100;
    double height = 20;
};

// A skeleton file with one bone and a slot per entry, all in the default skin.
inline std::string skeletonJson(const std::vector<TestSlot>& slots) {
    std::string slotList, skin;
    for (const auto& s : slots) {
        if (!slotList.empty()) {
            slotList += ",";
            skin += ",";
        }
        slotList += R"({"name": ")" + s.slot + R"(", "bone": "root", "attachment": ")" + s.attachment + "\"}";
        skin += "\"" + s.slot + R"(": {")" + s.attachment + R"(": {"width": )" + std::to_string(s.width) +
                R"(, "height": )" + std::to_string(s.height) + "}}";
    }
    return R"({"bones": [{"name": "root"}], "slots": [)" + slotList + R"(], "skins": {"default": {)" + skin + "}}}";
}
