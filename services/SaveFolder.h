#pragma once
#include <string>

// Where the desktop game keeps the player record: the per-user folder. Builds before it kept
// the record in the folder the game was started from; the first start with the new folder
// takes that record over, so no player loses progress.
class SaveFolder {
public:
    // Copies the record's files (the pair and its backup pair) from `oldDir` into `newDir`
    // when `oldDir` holds a record and `newDir` holds none, and says so on stderr. A record
    // already in `newDir` is never touched; the old files stay where they are. Returns
    // whether a record was adopted. Both folders end with "/".
    static bool adoptRecord(const std::string& oldDir, const std::string& newDir, const std::string& fileName);
};
