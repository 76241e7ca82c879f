#pragma once

#include "engine/core/Ref.h"

#include <unordered_map>

namespace engine {

class Object;

// What Instantiate copied: each original object of the copied tree (objects and their
// components) to its copy. A cloned component uses it to point its references at the copy
// instead of the original.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }

    // The copy of `original` when it was part of the copied tree, else `original` itself.
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = copies_.find(original);
        return it == copies_.end() ? original : dynamic_cast<T*>(it->second);
    }
    template <class T>
    Ref<T> Remap(const Ref<T>& original) const {
        return Ref<T>(Remap(original.Get()));
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
