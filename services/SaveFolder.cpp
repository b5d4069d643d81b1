#include "services/SaveFolder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/io/Files.h"
#include "services/UserData.h"

namespace {
// A folder holds a record when either pair's text is there; a stray hash alone is none.
bool holdsRecord(const std::string& dir, const std::string& fileName) {
    return engine::files::exists(dir + fileName) || engine::files::exists(dir + UserData::backupName(fileName));
}

bool sameFolder(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}
}  // namespace

bool SaveFolder::adoptRecord(const std::string& oldDir, const std::string& newDir, const std::string& fileName) {
    if (sameFolder(oldDir, newDir) || holdsRecord(newDir, fileName) || !holdsRecord(oldDir, fileName)) return false;
    const std::string backup = UserData::backupName(fileName);
    // The backup pair first, as a save writes them: stopped halfway, the new folder holds a
    // pair the reader trusts, and the next start adopts nothing over it.
    std::vector<std::string> written;
    for (const std::string& name : {backup, backup + ".hash", fileName, fileName + ".hash"}) {
        auto text = engine::files::read(oldDir + name);
        if (!text) continue;
        if (!engine::files::write(newDir + name, *text)) {
            // Half a record would block the adoption at the next start: take it away again.
            for (const std::string& done : written) engine::files::remove(newDir + done);
            std::fprintf(stderr, "Could not adopt the player record: cannot write %s%s\n", newDir.c_str(),
                         name.c_str());
            return false;
        }
        written.push_back(name);
    }
    std::error_code error;
    std::string from = std::filesystem::absolute(oldDir, error).lexically_normal().string();
    std::fprintf(stderr, "Adopted the player record from %s into %s (the old files stay)\n",
                 (error ? oldDir : from).c_str(), newDir.c_str());
    return true;
}
