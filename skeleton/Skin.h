#pragma once
#include <map>
#include <memory>
#include <string>

#include "skeleton/RegionAttachment.h"

namespace spine {

// A named set of attachments, each stored under a slot index (counting from 1) and a key.
class Skin {
public:
    struct Entry {
        int slotIndex;
        std::string key;
        std::shared_ptr<RegionAttachment> attachment;
    };

    explicit Skin(std::string name) : name(std::move(name)) {}

    // Replaces an earlier attachment under the same slot index and key.
    void addAttachment(int slotIndex, const std::string& key, std::shared_ptr<RegionAttachment> attachment);
    const RegionAttachment* getAttachment(int slotIndex, const std::string& key) const;

    // "<slot index>:<key>", such as "3:head".
    static std::string entryKey(int slotIndex, const std::string& key);

    const std::string name;
    std::map<std::string, Entry> attachments;
};

}  // namespace spine
