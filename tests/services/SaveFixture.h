/*
 * Gives each test a clean configuration and a private folder for saved files, with helpers to
 * write and read files there by bare name. The folder is created before a test and deleted after
 * it, and the config's documents path points to it.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/Screen.h"

// The desktop configuration with a fresh documents folder of the test's own and DEBUG off.
struct SaveFixture : ::testing::Test {
    void SetUp() override {
        DEBUG = false;
        setScreenSize(1024, 768);
        loadConfigModule();
        config.loadConfiguration("desktop");
        // Process id and test name keep test processes running at the same time out of each
        // other's folders.
        dir =
            std::filesystem::temp_directory_path() / ("ski_save_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Set after the configuration is loaded, so that loading can't replace it.
        config.client.documents_path = dir.string() + "/";
    }
    void TearDown() override {
        DEBUG = false;
        std::filesystem::remove_all(dir);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    // A missing file gives nullopt, an empty one an empty string, so tests can tell the two apart.
    std::optional<std::string> readFile(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir;
};
