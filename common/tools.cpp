/*
 * Gives the game its small helpers: delayed calls, links, file checks, vector maths, platform
 * checks and the frame clock. startFrameClock records the device time and starts a loop that keeps
 * the latest gap between frames in frameGap; StepDelta turns that gap into a step length. The
 * platform checks share osBrand, where a brand set through setOsBrand wins over the engine's
 * answer.
 */
#include "common/tools.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "common/StringUtils.h"
#include "engine/platform/Engine.h"

std::optional<double> frameGap;
double lastFrame = 0;

namespace {
std::optional<std::string> overriddenBrand;

std::string osBrand() {
    // Read before the engine is asked, so an override works with no engine running.
    if (overriddenBrand) return *overriddenBrand;
    if (engine::Engine::exists()) return engine::Engine::get().platform().osBrand();
    return "";
}

engine::Task frameClockLoop() {
    auto& clock = engine::Engine::get().clock;
    // Threads begin on the frame after they are started, so the first gap is frame 1's.
    co_await engine::nextFrame();
    while (true) {
        double now = clock.deviceTime();
        frameGap = now - lastFrame;
        lastFrame = now;
        co_await engine::nextFrame();
    }
}
}  // namespace

void performAfterDelay(double delay, std::function<void()> fn) {
    engine::Engine::get().scheduler.performAfterDelay(delay, std::move(fn));
}

void openURL(const std::string& address) {
    if (engine::Engine::exists() && engine::Engine::get().platform().openURL(address)) return;
    std::fprintf(stderr, "KINDA OPENING URL: %s\n", address.c_str());
}

bool fileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

double getLength(const std::vector<double>& a, const std::vector<double>& b) {
    assert(!a.empty() && a.size() == b.size());
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += (b[i] - a[i]) * (b[i] - a[i]);
    return std::sqrt(sum);
}

std::vector<double> getDirection(const std::vector<double>& a, const std::vector<double>& b) {
    double len = getLength(a, b);
    std::vector<double> out(a.size());
    // From (0, 0) to (3, 4) the length is 5 and the result (0.6, 0.8).
    for (size_t i = 0; i < a.size(); ++i) out[i] = (b[i] - a[i]) / len;
    return out;
}

long long getCurrentUnixTime() { return static_cast<long long>(std::time(nullptr)); }

// Linux is where the desktop build is developed and tested, so it counts as a desktop too.
bool isDesktop() {
    std::string brand = osBrand();
    return StringUtils::equalsIgnoreCase(brand, "OSX") || StringUtils::equalsIgnoreCase(brand, "Windows") ||
           StringUtils::equalsIgnoreCase(brand, "Linux");
}
bool isIOS() { return StringUtils::equalsIgnoreCase(osBrand(), "iOS"); }
bool isAndroid() { return StringUtils::equalsIgnoreCase(osBrand(), "Android"); }
void setOsBrand(std::optional<std::string> brand) { overriddenBrand = std::move(brand); }

void startFrameClock() {
    // After a restart StepDelta gives the nominal step until the loop has measured a new gap.
    frameGap.reset();
    lastFrame = engine::Engine::get().clock.deviceTime();
    engine::Engine::get().scheduler.start(frameClockLoop());
}

double StepDelta() {
    double nominal = engine::Clock::NOMINAL_STEP;
    double value = frameGap.value_or(nominal);
    // A gap of 0.05 s is returned as it is; one of 0.3 s gives the nominal step, not 0.1, so a
    // stall does not become one big jump.
    return value > LONGEST_STEP ? nominal : value;
}
