#pragma once

#include "engine/core/Action.h"

#include <vector>

namespace game {

// A configured response: the list of calls a scene builder wires to a component or asset
// field. Entries whose target object is gone do nothing.
template <class... Args>
using Response = std::vector<engine::Action<Args...>>;

// Calls every entry in order. The walk is over a copy, so an entry that rewires the
// response cannot invalidate it.
template <class... Args, class... Given>
void Invoke(const Response<Args...>& response, Given&&... args) {
    const Response<Args...> calls = response;
    for (const auto& call : calls) call(args...);
}

// True when at least one entry still has a live target object.
template <class... Args>
bool HasLiveTarget(const Response<Args...>& response) {
    for (const auto& call : response) {
        if (call.TargetObject()) return true;
    }
    return false;
}

}  // namespace game
