#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace game {

// A list that allows duplicates and is walked through snapshots: a walk keeps the vector
// it started on alive, and a change made meanwhile copies the list first. So entries
// added or removed during a walk take effect from the next walk, and the walk stays valid.
template <class T>
class SnapshotList {
public:
    void Add(T item) {
        Detach();
        list_->push_back(std::move(item));
    }

    bool RemoveFirst(const T& item) {
        auto found = std::find(list_->begin(), list_->end(), item);
        if (found == list_->end()) return false;
        EraseAt(found - list_->begin());
        return true;
    }

    bool RemoveLast(const T& item) {
        auto found = std::find(list_->rbegin(), list_->rend(), item);
        if (found == list_->rend()) return false;
        EraseAt(list_->rend() - found - 1);
        return true;
    }

    void Clear() {
        if (!list_->empty()) list_ = std::make_shared<std::vector<T>>();
    }

    std::shared_ptr<const std::vector<T>> Snapshot() const { return list_; }
    std::size_t Count() const { return list_->size(); }
    bool Empty() const { return list_->empty(); }

private:
    void Detach() {
        if (list_.use_count() > 1) list_ = std::make_shared<std::vector<T>>(*list_);
    }

    void EraseAt(std::ptrdiff_t index) {
        Detach();
        list_->erase(list_->begin() + index);
    }

    std::shared_ptr<std::vector<T>> list_ = std::make_shared<std::vector<T>>();
};

}  // namespace game
