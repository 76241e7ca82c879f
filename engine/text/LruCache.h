#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

// A map bounded by a cost budget that forgets the least recently used entries first.
// Each entry has a cost given when it is inserted (bytes of a bitmap, or 1 for a count
// limit); inserting evicts until the total fits, so the total never passes the budget
// except for one entry that alone costs more, which stays until the next insert.
//
// Pointers and references to a value stay valid until that entry is evicted or cleared.
// A key must equal itself (no NaN inside), or its entry could never be found or evicted.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(std::size_t budget) : budget_(budget) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The value for `key`, now the most recently used; null when absent.
    Value* Find(const Key& key) {
        auto found = index_.find(&key);
        if (found == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->value;
    }

    // Stores `value` for `key` (replacing what was there) as the most recently used.
    Value& Insert(Key key, Value value, std::size_t cost) {
        Erase(key);
        while (!entries_.empty() && total_ + cost > budget_) EvictOldest();
        entries_.push_front(Entry{std::move(key), std::move(value), cost});
        index_.emplace(&entries_.front().key, entries_.begin());
        total_ += cost;
        return entries_.front().value;
    }

    void Clear() {
        index_.clear();
        entries_.clear();
        total_ = 0;
    }

    std::size_t size() const { return entries_.size(); }
    std::size_t cost() const { return total_; }
    std::size_t budget() const { return budget_; }
    std::size_t evictions() const { return evictions_; }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
    };
    using Iterator = typename std::list<Entry>::iterator;

    // The index points at the keys inside the list's nodes, so a key is stored once.
    struct KeyHash {
        std::size_t operator()(const Key* key) const { return Hash{}(*key); }
    };
    struct KeyEqual {
        bool operator()(const Key* a, const Key* b) const { return *a == *b; }
    };

    void Erase(const Key& key) {
        auto found = index_.find(&key);
        if (found == index_.end()) return;
        Iterator entry = found->second;
        index_.erase(found);
        total_ -= entry->cost;
        entries_.erase(entry);
    }

    void EvictOldest() {
        assert(!entries_.empty());
        Iterator oldest = std::prev(entries_.end());
        [[maybe_unused]] const std::size_t erased = index_.erase(&oldest->key);
        assert(erased == 1 && "a key must equal itself");
        total_ -= oldest->cost;
        entries_.erase(oldest);
        ++evictions_;
    }

    std::size_t budget_;
    std::size_t total_ = 0;
    std::size_t evictions_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<const Key*, Iterator, KeyHash, KeyEqual> index_;
};

}  // namespace engine
