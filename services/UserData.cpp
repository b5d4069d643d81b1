#include "services/UserData.h"

#include <cstdio>
#include <stdexcept>

#include "config/Config.h"
#include "config/DebugFlags.h"
#include "engine/io/Files.h"
#include "engine/io/Sha1.h"

namespace {

// These lines go to the console whatever the logging flags say, on standard error: standard
// output carries only the automation's answers.
void print(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

std::string hashPath(const std::string& jsonPath) { return jsonPath + ".hash"; }

}  // namespace

UserData::UserData(std::string fileName) : _fileName(std::move(fileName)) {}

std::string UserData::digest(const std::string& text) { return engine::sha1Hex(text + config.salt); }

bool UserData::Pair::matches() const {
    std::optional<std::string> expected;
    if (json) expected = digest(*json);
    return hash == expected;
}

std::string UserData::_path() const { return config.client.documents_path.value_or("./") + _fileName; }

UserData::Pair UserData::_read(const std::string& jsonPath) const {
    return {engine::files::read(jsonPath), engine::files::read(hashPath(jsonPath))};
}

std::optional<engine::Json> UserData::_decode(const std::string& text) const {
    bool tooDeep = false;
    std::optional<engine::Json> decoded = engine::parseJson(text, MAX_DEPTH, &tooDeep);
    if (decoded && decoded->is_object()) return decoded;
    if (DEBUG && !tooDeep) throw std::runtime_error("UserData:load() bad json");
    print(tooDeep ? "Damaged userData: nested deeper than " + std::to_string(MAX_DEPTH)
                  : std::string("Damaged userData: not a JSON object"));
    return std::nullopt;
}

bool UserData::_restore(const Pair& backup, const std::string& path) {
    if (!backup.whole()) return false;
    std::optional<engine::Json> record = _decode(*backup.json);
    if (!record) return false;
    print("Restoring userData from its backup");
    _record = std::move(*record);
    // Before anything else: the next save rewrites the backup pair first, and a crash there
    // must find this copy whole.
    _writePair(path, *backup.json, *backup.hash);
    return true;
}

void UserData::load() {
    const std::string path = _path();
    const Pair current = _read(path);
    const Pair backup = _read(backupName(path));
    _record = engine::Json::object();

    if (!DEBUG && !current.matches()) {
        print("Hash mismatch in userData: " + current.hash.value_or("nil") + " vs " +
              (current.json ? digest(*current.json) : std::string("nil")));
        _restore(backup, path);
        return;
    }
    print("Hash check passed");
    if (!current.json) {
        // A crash during the first save can leave only the backup pair.
        if (!_restore(backup, path)) print("Couldnt read, creating new userData");
        return;
    }
    // Both whole and different: a save stopped after its backup pair.
    const bool backupNewer = current.matches() && backup.whole() && *backup.json != *current.json;
    if (backupNewer && _restore(backup, path)) return;
    if (std::optional<engine::Json> record = _decode(*current.json)) _record = std::move(*record);
}

bool UserData::_writePair(const std::string& jsonPath, const std::string& text, const std::string& hash) {
    std::string reason;
    if (engine::files::write(jsonPath, text, &reason) && engine::files::write(hashPath(jsonPath), hash, &reason))
        return true;
    if (!_failing) print("Couldnt save userData: " + reason);
    _failing = true;
    return false;
}

bool UserData::save() {
    // Texts the game stores are UTF-8; anything else is replaced rather than stopping the save.
    const std::string text = _record.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    const std::string hash = digest(text);
    const std::string path = _path();
    // The current pair is touched only once the backup pair is whole.
    const bool saved = _writePair(backupName(path), text, hash) && _writePair(path, text, hash);
    if (saved) _failing = false;
    return saved;
}
