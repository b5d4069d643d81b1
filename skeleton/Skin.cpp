/*
 * Stores and looks up attachments in one map whose string key joins slot index and attachment key,
 * so both methods must build it through entryKey.
 */
#include "skeleton/Skin.h"

namespace spine {

std::string Skin::entryKey(int slotIndex, const std::string& key) {
    // The colon keeps slot 1 with "12" (1:12) apart from slot 11 with "2" (11:2).
    std::string result = std::to_string(slotIndex);
    result += ':';
    result += key;
    return result;
}

void Skin::addAttachment(int slotIndex, const std::string& key, std::shared_ptr<RegionAttachment> attachment) {
    attachments.insert_or_assign(entryKey(slotIndex, key), Entry{slotIndex, key, std::move(attachment)});
}

const RegionAttachment* Skin::getAttachment(int slotIndex, const std::string& key) const {
    auto it = attachments.find(entryKey(slotIndex, key));
    return it == attachments.end() ? nullptr : it->second.attachment.get();
}

}  // namespace spine
