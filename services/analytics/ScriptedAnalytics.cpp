/*
 * Stands in as the IAnalytics service from Awake to OnDestroy, with its events and remote values
 * held in memory.
 */
#include "services/analytics/ScriptedAnalytics.h"

#include "engine/core/Services.h"

namespace services {

void ScriptedAnalytics::Awake() { engine::Services::Register<IAnalytics>(*this); }

void ScriptedAnalytics::OnDestroy() { engine::Services::Unregister<IAnalytics>(*this); }

void ScriptedAnalytics::SetRemoteValue(std::string key, std::string value) {
    // Scripting a key a second time replaces its value, where emplace would keep the first.
    remoteValues_.insert_or_assign(std::move(key), std::move(value));
}

void ScriptedAnalytics::RemoveRemoteValue(std::string_view key) {
    if (auto it = remoteValues_.find(key); it != remoteValues_.end()) remoteValues_.erase(it);
}

std::vector<std::string> ScriptedAnalytics::DesignEventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events_) {
        // Each record needs a "kind", and a design event a text "name": operator[] on a const
        // record adds no missing key.
        if (event["kind"] == "design") names.push_back(event["name"].get<std::string>());
    }
    return names;
}

void ScriptedAnalytics::Initialize() {
    // Counted before StartOnce, so repeated calls show in initializeCalls().
    ++initializeCalls_;
    StartOnce();
}

}  // namespace services
