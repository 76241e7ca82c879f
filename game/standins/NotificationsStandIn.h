#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/IntArrayGameEvent.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace game {

// Until the local notifications exist: each request on the notification channel ([kind,
// minutes from now]) is said in the log and kept, for the state dump and tests.
class NotificationsStandIn final : public engine::ComponentOf<NotificationsStandIn> {
public:
    struct Request {
        int index = 0;
        int minutes = 0;
        bool operator==(const Request&) const = default;
    };

    engine::Ref<IntArrayGameEvent> _scheduledNotificationEvent;

    void OnEnable() override;
    void OnDisable() override;

    const std::vector<Request>& Requests() const { return _requests; }
    // The requests of the live stand-in, each {index, minutes}; an empty list without one.
    static nlohmann::ordered_json Dump();

private:
    void ScheduledNotification(const std::vector<int>& data);

    std::vector<Request> _requests;
};

}  // namespace game
