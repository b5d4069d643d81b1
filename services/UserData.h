#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/io/Json.h"

// The player record as a JSON file in the documents directory, guarded by a second file that
// holds the salted SHA-1 of its text; a pair whose digest does not match is not trusted.
//
// Every save writes the pair twice, first as the backup pair and then as the current pair,
// each file through a temporary file and a rename. A crash at any point leaves at least one
// consistent pair on disk, and load falls back to the backup when the current pair fails.
class UserData {
public:
    // Writes one whole file, replacing it; false when that failed.
    using Writer = std::function<bool(const std::string& path, const std::string& data)>;

    explicit UserData(std::string fileName, Writer writer = {});

    // Reads and checks the files and sets the record. A checked text that is not a JSON
    // object is broken data and stops with "UserData:load() bad json".
    void load();
    // Writes the record to both pairs.
    void save();
    engine::Json& get() { return _record; }
    const engine::Json& get() const { return _record; }
    // Replaces the record; not written until save.
    void set(engine::Json record) { _record = std::move(record); }

    // The hash file's content for a JSON text: SHA-1 of the text followed by the salt.
    static std::string digest(const std::string& text);
    // The backup's name beside a file of the pair.
    static std::string backupName(const std::string& fileName) { return fileName + ".backup"; }

private:
    struct Pair {
        std::optional<std::string> json;
        std::optional<std::string> hash;
        // The stored digest is the expected one; two absent files match too.
        bool matches() const;
    };
    Pair _read(const std::string& jsonPath) const;
    void _decode(const std::string& text);
    bool _writePair(const std::string& jsonPath, const std::string& text, const std::string& hash);
    std::string _path() const;

    std::string _fileName;
    Writer _writer;
    engine::Json _record = engine::Json::object();
};
