#include "services/UserData.h"

#include <cstdio>
#include <stdexcept>

#include "config/Config.h"
#include "config/DebugFlags.h"
#include "engine/io/Files.h"
#include "engine/io/Sha1.h"

namespace {

// These lines go to the console whatever the logging flags say.
void print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string hashPath(const std::string& jsonPath) { return jsonPath + ".hash"; }

}  // namespace

UserData::UserData(std::string fileName, Writer writer)
    : _fileName(std::move(fileName)), _writer(writer ? std::move(writer) : Writer(engine::files::write)) {}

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

void UserData::_decode(const std::string& text) {
    std::optional<engine::Json> decoded = engine::parseJson(text);
    if (!decoded || !decoded->is_object()) throw std::runtime_error("UserData:load() bad json");
    _record = std::move(*decoded);
}

void UserData::load() {
    const std::string path = _path();
    const Pair current = _read(path);
    const Pair backup = _read(backupName(path));
    const bool backupUsable = backup.json && backup.matches();
    const auto restore = [&] {
        print("Restoring userData from its backup");
        _decode(*backup.json);
    };

    if (!DEBUG && !current.matches()) {
        print("Hash mismatch in userData: " + current.hash.value_or("nil") + " vs " +
              (current.json ? digest(*current.json) : std::string("nil")));
        if (backupUsable) {
            restore();
        } else {
            _record = engine::Json::object();
        }
        return;
    }
    print("Hash check passed");
    if (current.json) {
        _decode(*current.json);
    } else if (backupUsable) {
        // A crash during the first save can leave only the backup pair.
        restore();
    } else {
        print("Couldnt read, creating new userData");
        _record = engine::Json::object();
    }
}

bool UserData::_writePair(const std::string& jsonPath, const std::string& text, const std::string& hash) {
    return _writer(jsonPath, text) && _writer(hashPath(jsonPath), hash);
}

void UserData::save() {
    // Texts the game stores are UTF-8; anything else is replaced rather than stopping the save.
    const std::string text = _record.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    const std::string hash = digest(text);
    const std::string path = _path();
    // The current pair is touched only once the backup pair is complete, so one of them
    // always matches its digest.
    if (_writePair(backupName(path), text, hash)) _writePair(path, text, hash);
}
