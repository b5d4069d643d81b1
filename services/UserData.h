#pragma once
#include <optional>
#include <string>

#include "engine/io/Json.h"

// The player record as a JSON file in the documents directory, guarded by a second file that
// holds the salted SHA-1 of its text; a pair whose digest does not match is not trusted.
//
// Every save writes the pair twice, first as the backup pair and then as the current pair,
// each file through a temporary file and a rename, and load writes a record it restores from
// the backup back as the current pair before anything else. So at every moment one pair on
// disk is whole, and the current pair is only ever a copy of an earlier whole backup: when both
// are whole and differ, the backup is the newer record.
class UserData {
public:
    // The record is flat; deeper text is a damaged or hostile file.
    static constexpr int MAX_DEPTH = 16;

    explicit UserData(std::string fileName);

    // Reads and checks the files and sets the record. With DEBUG set, a checked text that is
    // not JSON is broken data and stops with "UserData:load() bad json"; otherwise such a
    // text, and one nested deeper than MAX_DEPTH, counts as damaged.
    void load();
    // Writes the record to both pairs; false when the disk refused. The first failure of a
    // series is printed with its reason; the files keep the last whole record.
    bool save();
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
        // A text with its digest.
        bool whole() const { return json && matches(); }
    };
    Pair _read(const std::string& jsonPath) const;
    std::optional<engine::Json> _decode(const std::string& text) const;
    bool _restore(const Pair& backup, const std::string& path);
    bool _writePair(const std::string& jsonPath, const std::string& text, const std::string& hash);
    std::string _path() const;

    std::string _fileName;
    engine::Json _record = engine::Json::object();
    bool _failing = false;  // the last write failed and was reported
};
