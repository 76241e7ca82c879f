#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// The one place where parts of the game find each other's services, typed by interface.
// It holds handles, never owners: a service is an object (usually a component) that
// registers itself when it wakes; once it is destroyed its entry reads as empty. A lookup
// of a service that is not there gives an empty handle and one log line per interface
// (until one registers), so a missing service never crashes and never floods the log.
class ServiceRegistry {
public:
    // Makes `service` the implementation of interface I, replacing any earlier one.
    template <class I, class T>
    void Register(T& service) {
        static_assert(std::is_base_of_v<Object, T> && std::is_convertible_v<T*, I*>);
        Set(typeid(I), Ref<I>(service, static_cast<I*>(&service)).Erased());
    }

    // Removes `service` as the implementation of I; another implementation stays.
    template <class I, class T>
    void Unregister(T& service) {
        Remove(typeid(I), static_cast<const void*>(static_cast<I*>(&service)));
    }

    // The implementation of I, or an empty handle (logged once) when there is none.
    template <class I>
    Ref<I> Get() {
        return Ref<I>::FromErased(Lookup(typeid(I), true));
    }

    // The same without the log line: for code that works with or without the service.
    template <class I>
    Ref<I> Find() {
        return Ref<I>::FromErased(Lookup(typeid(I), false));
    }

    void Clear();

private:
    void Set(std::type_index type, ErasedRef entry);
    void Remove(std::type_index type, const void* service);
    ErasedRef Lookup(std::type_index type, bool logMissing);

    std::unordered_map<std::type_index, ErasedRef> services_;
    std::unordered_set<std::type_index> reportedMissing_;
};

}  // namespace engine
