/*
 * Checks what the loggers write and which switches silence them, by catching the process's
 * standard error and comparing text. The loggers come from one LoggingService and also obey the
 * global LOGGING flag, so both outlive a test. The fixture therefore switches both on before each
 * test and afterwards puts the flag back and the service on. Filters are outside that cleanup, so
 * a test that removes one has to see it restored itself.
 */
#include <gtest/gtest.h>

#include "common/logging/LoggingService.h"
#include "config/DebugFlags.h"

namespace {
struct LoggingFixture : ::testing::Test {
    void SetUp() override {
        saved = LOGGING;
        LOGGING = true;
        LoggingService::get().setEnabledLogging(true);
    }
    void TearDown() override {
        LOGGING = saved;
        LoggingService::get().setEnabledLogging(true);
    }
    // Returns just what this one call wrote to standard error; an empty string means the logger
    // was silent.
    std::string capture(LoggerProxy& logger, const std::string& message) {
        testing::internal::CaptureStderr();
        logger.log(message);
        return testing::internal::GetCapturedStderr();
    }
    bool saved = false;
};
}  // namespace

TEST_F(LoggingFixture, LineIsStampTabNameTabMessage) {
    auto& log = LoggingService::get().getLogger("AssetService");
    std::string line = capture(log, "Caching texture: a.png");
    // "2026/12/22 22:43:17.123\tAssetService\tCaching texture: a.png\n"
    ASSERT_GE(line.size(), 24u);
    EXPECT_EQ(line[4], '/');
    EXPECT_EQ(line[7], '/');
    auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos);
    // Three millisecond digits sit between the point and the tab, which puts the point four
    // characters before the tab.
    EXPECT_EQ(line[tab - 4], '.');
    EXPECT_EQ(line.substr(tab), "\tAssetService\tCaching texture: a.png\n");
}

TEST_F(LoggingFixture, SwitchesSilenceLoggers) {
    auto& service = LoggingService::get();
    auto& skier = service.getLogger("Skier");
    // Asking for the logger again below is what brings this filter back, so the silent check has
    // to come before that call.
    service.removeFilter("Skier");
    EXPECT_EQ(capture(skier, "x"), "");
    EXPECT_EQ(&service.getLogger("Skier"), &skier);  // same object, filter back
    EXPECT_NE(capture(skier, "x"), "");
    service.setEnabledLogging(false);
    EXPECT_EQ(capture(skier, "x"), "");
    service.setEnabledLogging(true);
    LOGGING = false;
    EXPECT_EQ(capture(skier, "x"), "");
}

// A release build (LOGGING off) with its filters gone still reports a damaged bundle file, on
// standard error only: standard output carries the automation's answers.
TEST_F(LoggingFixture, WarningsReachStandardErrorInEveryBuild) {
    auto& service = LoggingService::get();
    auto& assets = service.getLogger("AssetService");
    LOGGING = false;
    service.removeFilter("AssetService");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    assets.log("Caching texture: a.png");
    assets.warn("Image a.png skipped: it cannot be read");
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    // The fixture does not restore filters, so without this line the logger could stay silent for
    // later tests.
    service.addFilter("AssetService");
    EXPECT_EQ(out, "");
    ASSERT_NE(err.find('\t'), std::string::npos);
    // Comparing everything from the first tab to the end also proves that the plain log line left
    // no trace.
    EXPECT_EQ(err.substr(err.find('\t')), "\tAssetService\tImage a.png skipped: it cannot be read\n");
}

TEST_F(LoggingFixture, NonTextMessagesAreConverted) {
    auto& log = LoggingService::get().getLogger("World");
    testing::internal::CaptureStderr();
    log.log(42);
    log.log(true);
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("\tWorld\t42\n"), std::string::npos);
    EXPECT_NE(out.find("\tWorld\ttrue\n"), std::string::npos);
}

TEST(SimpleLogger, MillisecondsArePaddedToThreeDigits) {
    std::string stamp = SimpleLogger::timeStamp(1000000000.005);
    EXPECT_EQ(stamp.substr(stamp.size() - 4), ".005");
    stamp = SimpleLogger::timeStamp(1000000000.9996);  // rounds into the next second
    EXPECT_EQ(stamp.substr(stamp.size() - 4), ".000");
}
