#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// "Absent" for the kinds of items the game stores: null pointers and null shared pointers.
template <typename T>
bool isAbsentItem(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        return item == nullptr;
    } else if constexpr (requires { item == nullptr; }) {
        return item == nullptr;
    } else {
        return false;
    }
}

// An ordered list; positions count from 0. Absent items are never stored; items compare
// by identity for pointers and by value otherwise.
template <typename T>
class ItemsCollection {
public:
    ItemsCollection() = default;
    explicit ItemsCollection(std::vector<T> items) : _items(std::move(items)) {}

    void addItem(const T& item) {
        if (!isAbsentItem(item)) _items.push_back(item);
    }
    void addItemsFromCollection(const ItemsCollection* other) {
        if (!other) return;
        // A copy: appending a collection to itself would read past the end as the vector grows.
        std::vector<T> items = other->_items;
        _items.insert(_items.end(), items.begin(), items.end());
    }
    bool removeItem(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return false;
        _items.erase(it);
        return true;
    }
    int findItem(const T& item) const {
        if (isAbsentItem(item)) return -1;
        auto it = std::find(_items.begin(), _items.end(), item);
        return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
    }
    bool existsItem(const T& item) const { return findItem(item) >= 0; }
    // The item at that position, or an absent (default) item out of range.
    T getItem(int position) const {
        if (position < 0 || position >= getSize()) return T{};
        return _items[position];
    }
    int getSize() const { return static_cast<int>(_items.size()); }
    bool isEmpty() const { return _items.empty(); }
    void clear() { _items = {}; }
    // Calls fn(item, position counting from 1) in order.
    void forEach(const std::function<void(const T&, int)>& fn) const {
        int i = 1;
        for (const T& item : std::vector<T>(_items)) fn(item, i++);
    }
    ItemsCollection selectItems(const std::function<bool(const T&)>& predicate) const {
        ItemsCollection out;
        if (!predicate) return out;
        for (const T& item : _items)
            if (predicate(item)) out._items.push_back(item);
        return out;
    }
    void sort(const std::function<bool(const T&, const T&)>& less) {
        std::stable_sort(_items.begin(), _items.end(), less);
    }
    bool anyTrue(const std::function<bool(const T&)>& p) const { return std::any_of(_items.begin(), _items.end(), p); }
    bool allTrue(const std::function<bool(const T&)>& p) const {
        return !_items.empty() && std::all_of(_items.begin(), _items.end(), p);
    }
    const std::vector<T>& items() const { return _items; }

private:
    std::vector<T> _items;
};
