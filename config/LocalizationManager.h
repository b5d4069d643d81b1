#pragma once
#include <map>
#include <string>

// One class-wide dictionary from text keys to texts. The game writes its shown texts
// directly in the screens' data, so the dictionary stays small.
class LocalizationManager {
public:
    // The dictionary's text for the key, or the key itself when there is none.
    static std::string getLocalizedString(const std::string& key);
    static const std::map<std::string, std::string>& getDictionary();

private:
    static const std::map<std::string, std::string> _dictionary;
};
