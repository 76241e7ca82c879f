/*
 * Keeps at most one entry per interface type and drops a dead one when a lookup meets it, not when
 * the service is destroyed. Registering, removing and looking up all work on the same map. A
 * second set remembers which missing interfaces have already been logged.
 */
#include "engine/core/ServiceRegistry.h"

#include "engine/core/Debugger.h"
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {
std::string ReadableName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

void ServiceRegistry::Set(std::type_index type, ErasedRef entry) {
    auto [it, added] = services_.insert_or_assign(type, std::move(entry));
    (void)it;
    // Arms the warning again: if this service later goes away, the next logging lookup reports it
    // once more.
    reportedMissing_.erase(type);
    if constexpr (Debugger::Enabled) {
        Log::Info("Services: {} {}", added ? "registered" : "replaced", ReadableName(type));
    }
}

void ServiceRegistry::Remove(std::type_index type, const void* service) {
    auto it = services_.find(type);
    // A service that was replaced may unregister late; the pointer check keeps its successor's
    // entry.
    if (it == services_.end() || it->second.pointer != service) return;
    services_.erase(it);
}

ErasedRef ServiceRegistry::Lookup(std::type_index type, bool logMissing) {
    auto it = services_.find(type);
    if (it != services_.end()) {
        if (it->second.Alive()) return it->second;
        services_.erase(it);
    }
    if (logMissing && reportedMissing_.insert(type).second) {
        Log::Warning("Services: no {} is registered; the caller goes on without it", ReadableName(type));
    }
    return {};
}

void ServiceRegistry::Clear() {
    services_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
