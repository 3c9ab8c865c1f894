#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// C#'s ArgumentException, for an Add under a key that is already present.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

// C#'s KeyNotFoundException, for reading a key that is absent.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(
        const std::string& message = "The given key was not present in the dictionary.")
        : std::out_of_range(message) {}
};

// A dictionary that enumerates in insertion order; the game walks its tables and reward maps in that order.
// Erasing keeps the order of the rest, and a key added again goes to the end. Entries live in a list, so
// references and iterators stay valid until their own entry is erased; the hash index points into it.
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = size_t;
    using hasher = Hash;
    using key_equal = KeyEqual;

private:
    using List = std::list<value_type>;

public:
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    OrderedMap() = default;

    explicit OrderedMap(size_t capacity, const Hash& hash = Hash(), const KeyEqual& equal = KeyEqual())
        : index_(capacity, RefHash{hash}, RefEqual{equal}) {}

    // Like a C# collection initializer: a repeated key throws ArgumentException.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) Add(entry.first, entry.second);
    }

    OrderedMap(const OrderedMap& other)
        : index_(other.index_.bucket_count(), other.index_.hash_function(), other.index_.key_eq()) {
        for (const value_type& entry : other.entries_) Append(entry);
    }

    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            swap(copy);
        }
        return *this;
    }

    // Moving a list keeps its nodes, so the index stays valid.
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    void swap(OrderedMap& other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.cbegin(); }
    const_iterator cend() const { return entries_.cend(); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(size_t count) { index_.reserve(count); }

    void clear() {
        index_.clear();
        entries_.clear();
    }

    iterator find(const K& key) {
        const auto at = index_.find(KeyRef{&key});
        return at == index_.end() ? entries_.end() : at->second;
    }

    const_iterator find(const K& key) const {
        const auto at = index_.find(KeyRef{&key});
        return at == index_.end() ? entries_.cend() : const_iterator(at->second);
    }

    bool contains(const K& key) const { return index_.find(KeyRef{&key}) != index_.end(); }
    size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    V& at(const K& key) {
        const auto it = find(key);
        if (it == entries_.end()) throw KeyNotFoundException();
        return it->second;
    }

    const V& at(const K& key) const {
        const auto it = find(key);
        if (it == entries_.cend()) throw KeyNotFoundException();
        return it->second;
    }

    // Inserts a default value at the end when the key is absent.
    V& operator[](const K& key) { return try_emplace(key).first->second; }
    V& operator[](K&& key) { return try_emplace(std::move(key)).first->second; }

    bool TryGetValue(const K& key, V& value) const {
        const auto it = find(key);
        if (it == entries_.cend()) return false;
        value = it->second;
        return true;
    }

    // An existing key keeps its place in the order.
    template <class KK, class M>
    std::pair<iterator, bool> insert_or_assign(KK&& key, M&& value) {
        const auto it = find(key);
        if (it != entries_.end()) {
            it->second = std::forward<M>(value);
            return {it, false};
        }
        return {Append(std::forward<KK>(key), std::forward<M>(value)), true};
    }

    template <class KK, class... A>
    std::pair<iterator, bool> try_emplace(KK&& key, A&&... args) {
        const auto it = find(key);
        if (it != entries_.end()) return {it, false};
        return {Append(std::piecewise_construct, std::forward_as_tuple(std::forward<KK>(key)),
                       std::forward_as_tuple(std::forward<A>(args)...)),
                true};
    }

    // Builds the entry from the arguments; it is dropped when its key is already present.
    template <class... A>
    std::pair<iterator, bool> emplace(A&&... args) {
        List node;
        node.emplace_back(std::forward<A>(args)...);
        const auto at = index_.find(KeyRef{&node.front().first});
        if (at != index_.end()) return {at->second, false};
        entries_.splice(entries_.end(), node);
        const iterator it = std::prev(entries_.end());
        index_.emplace(KeyRef{&it->first}, it);
        return {it, true};
    }

    // C#'s TryAdd: false, and no change, when the key is present.
    bool TryAdd(const K& key, V value) { return try_emplace(key, std::move(value)).second; }

    // C#'s Add: a present key throws ArgumentException.
    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value))) {
            throw ArgumentException("An item with the same key has already been added.");
        }
    }

    size_t erase(const K& key) {
        const auto at = index_.find(KeyRef{&key});
        if (at == index_.end()) return 0;
        const iterator it = at->second;
        index_.erase(at);
        entries_.erase(it);
        return 1;
    }

    iterator erase(const_iterator pos) {
        index_.erase(KeyRef{&pos->first});
        return entries_.erase(pos);
    }

    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(entries_.size());
        for (const value_type& entry : entries_) out.push_back(entry.first);
        return out;
    }

    std::vector<V> values() const {
        std::vector<V> out;
        out.reserve(entries_.size());
        for (const value_type& entry : entries_) out.push_back(entry.second);
        return out;
    }

    // Same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    // The index keys point at the keys inside the list nodes, so each key is stored once.
    struct KeyRef {
        const K* key;
    };
    struct RefHash {
        Hash hash;
        size_t operator()(const KeyRef& r) const { return hash(*r.key); }
    };
    struct RefEqual {
        KeyEqual equal;
        bool operator()(const KeyRef& a, const KeyRef& b) const { return equal(*a.key, *b.key); }
    };

    template <class... A>
    iterator Append(A&&... args) {
        entries_.emplace_back(std::forward<A>(args)...);
        const iterator it = std::prev(entries_.end());
        try {
            index_.emplace(KeyRef{&it->first}, it);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
        return it;
    }

    List entries_;
    std::unordered_map<KeyRef, iterator, RefHash, RefEqual> index_;
};

}  // namespace engine
