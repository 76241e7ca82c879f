#pragma once

#include "engine/core/Action.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

// A multicast list of actions. Adding refuses a duplicate (and an action whose target is
// already destroyed); removing takes the first equal entry. Entries whose target object was
// destroyed without removing them are dropped whenever the list changes, so they neither
// pile up nor stand in for a new object at the same address. A raise walks a snapshot:
// actions added or removed while it runs (also from inside one of its own callbacks) take
// effect from the next raise, and the walk is always safe. The snapshot is shared, not
// copied; only a change during a raise copies the list.
template <class... Args>
class Event {
public:
    using Callback = Action<Args...>;

    bool Add(const Callback& action) {
        if (action.Expired() || Contains(action)) return false;
        Detach();
        PruneExpired();
        list_->push_back(action);
        return true;
    }

    bool Remove(const Callback& action) {
        auto it = std::find(list_->begin(), list_->end(), action);
        if (it == list_->end()) return false;
        auto index = it - list_->begin();
        Detach();
        list_->erase(list_->begin() + index);
        PruneExpired();
        return true;
    }

    void Clear() {
        if (list_->empty()) return;
        list_ = std::make_shared<std::vector<Callback>>();
    }

    bool Contains(const Callback& action) const {
        return std::find(list_->begin(), list_->end(), action) != list_->end();
    }
    // The entries that can still run.
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(list_->begin(), list_->end(), [](const Callback& entry) { return !entry.Expired(); }));
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) const {
        std::shared_ptr<const std::vector<Callback>> snapshot = list_;
        for (const Callback& action : *snapshot) action(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    // Copy-on-write: a raise in progress keeps its snapshot alive, so a change made now
    // must not touch the vector it walks.
    void Detach() {
        if (list_.use_count() > 1) list_ = std::make_shared<std::vector<Callback>>(*list_);
    }
    // Only on a detached list.
    void PruneExpired() {
        std::erase_if(*list_, [](const Callback& entry) { return entry.Expired(); });
    }

    std::shared_ptr<std::vector<Callback>> list_ = std::make_shared<std::vector<Callback>>();
};

}  // namespace engine
