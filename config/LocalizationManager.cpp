/*
 * Looks texts up in one constant dictionary; a missing key comes back unchanged, so a lookup has
 * no failure to handle.
 */
#include "config/LocalizationManager.h"

const std::map<std::string, std::string> LocalizationManager::_dictionary = {
    {"LOC_KEY", "Localized value"},
};

std::string LocalizationManager::getLocalizedString(const std::string& key) {
    const auto it = _dictionary.find(key);
    return it == _dictionary.end() ? key : it->second;
}

const std::map<std::string, std::string>& LocalizationManager::getDictionary() { return _dictionary; }
