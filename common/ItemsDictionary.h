/*
 * Keeps key and value pairs in a vector in insertion order and finds a key by comparing from the
 * front. Lookups return copies, so a stored value is replaced only through insertItem.
 */
#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// An ordered map with linear lookup; replacing a key's value keeps its place.
template <typename K, typename V>
class ItemsDictionary {
public:
    void insertItem(const K& key, const V& value) {
        for (auto& [k, v] : _items) {
            if (k == key) {
                v = value;
                return;
            }
        }
        _items.emplace_back(key, value);
    }
    bool removeItem(const K& key) {
        for (auto it = _items.begin(); it != _items.end(); ++it) {
            if (it->first == key) {
                // Later entries move down one place, so their getItemByIndex positions change too.
                _items.erase(it);
                return true;
            }
        }
        return false;
    }
    bool existItem(const K& key) const { return _find(key) != nullptr; }
    std::optional<V> getItem(const K& key) const {
        const V* v = _find(key);
        return v ? std::optional<V>(*v) : std::nullopt;
    }
    // Counting from 1, unlike ItemsCollection.
    std::optional<V> getItemByIndex(int index) const {
        if (index < 1 || index > size()) return std::nullopt;
        // With three entries, index 1 reads slot 0 and index 3 reads slot 2; 0 and 4 were turned
        // away above.
        return _items[index - 1].second;
    }
    int size() const { return static_cast<int>(_items.size()); }
    bool isEmpty() const { return _items.empty(); }
    void clear() { _items.clear(); }
    void forEach(const std::function<void(const V&)>& fn) const {
        // Walks a copy, so the callback may insert or remove entries without upsetting the loop.
        for (const auto& kv : std::vector<std::pair<K, V>>(_items)) fn(kv.second);
    }

private:
    // The pointer is valid only until the vector next changes.
    const V* _find(const K& key) const {
        for (const auto& [k, v] : _items)
            if (k == key) return &v;
        return nullptr;
    }
    std::vector<std::pair<K, V>> _items;
};
