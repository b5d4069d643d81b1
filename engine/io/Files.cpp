#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::files {

namespace {

StepHook& stepHook() {
    static StepHook hook;
    return hook;
}

const char* stepName(Step step) {
    switch (step) {
        case Step::OPEN:
            return "open";
        case Step::WRITE:
            return "write";
        case Step::SYNC:
            return "sync";
        case Step::CLOSE:
            return "close";
        case Step::RENAME:
            return "rename";
    }
    return "?";
}

// Closes the descriptor however the write ends, as the system would for a process that died.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        int out = fd;
        fd = -1;
        return out;
    }
};

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool exists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::optional<std::string> read(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

bool write(const std::string& path, const std::string& data, std::string* reason) {
    const std::string temp = path + ".tmp";
    Descriptor file;
    int error = 0;
    Step failed = Step::OPEN;
    const std::string* failedOn = &temp;
    // Runs one step unless an earlier one failed; the hook may fail it instead.
    const auto step = [&](Step kind, const std::string& on, auto&& run) {
        if (error) return;
        failed = kind;
        failedOn = &on;
        if (stepHook()) error = stepHook()(kind, on);
        if (error) return;
        errno = 0;
        if (!run()) error = errno ? errno : EIO;
    };
    step(Step::OPEN, temp, [&] {
        file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return file.fd >= 0;
    });
    step(Step::WRITE, temp, [&] { return writeAll(file.fd, data); });
    // The data reaches the disk before the name points at it, so even a power cut never leaves
    // the name on an empty file. (The folder is not synced: a lost rename leaves the old file,
    // which is whole, and syncing it costs several times the whole write.)
    step(Step::SYNC, temp, [&] { return ::fsync(file.fd) == 0; });
    step(Step::CLOSE, temp, [&] { return ::close(file.release()) == 0; });
    step(Step::RENAME, path, [&] { return ::rename(temp.c_str(), path.c_str()) == 0; });
    if (error) {
        ::unlink(temp.c_str());
        if (reason) *reason = std::string(stepName(failed)) + " " + *failedOn + ": " + std::strerror(error);
        return false;
    }
    return true;
}

bool remove(const std::string& path) { return std::remove(path.c_str()) == 0; }

void setStepHook(StepHook hook) { stepHook() = std::move(hook); }

}  // namespace engine::files
