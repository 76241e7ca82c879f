/*
 * Listens on the notification channel and keeps what was asked for; no notification is scheduled.
 * It listens while enabled, and a valid request is logged and appended to a list. Dump finds the
 * component in the scene by its type, since it is not registered as a service.
 */
#include "game/standins/NotificationsStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"

namespace game {

void NotificationsStandIn::OnEnable() {
    if (IntArrayGameEvent* channel = _scheduledNotificationEvent.Get()) {
        channel->RegisterFunction(IntArrayGameEvent::Callback(this, &NotificationsStandIn::ScheduledNotification));
    }
}

void NotificationsStandIn::OnDisable() {
    if (IntArrayGameEvent* channel = _scheduledNotificationEvent.Get()) {
        // The callback is built anew here, so it must name the same object and method as the one
        // given in OnEnable.
        channel->RemoveFunction(IntArrayGameEvent::Callback(this, &NotificationsStandIn::ScheduledNotification));
    }
}

void NotificationsStandIn::ScheduledNotification(const std::vector<int>& data) {
    // Shorter data is dropped before indexing; numbers after the second are ignored.
    if (data.size() < 2) {
        engine::Log::Warning("Notifications: a request needs a kind and minutes; {} numbers given", data.size());
        return;
    }
    const Request request{data[0], data[1]};
    // 135 minutes is logged as 2 h 15 min.
    engine::Log::Info("Notifications: notification {} asked for in {} minutes ({} h {} min)", request.index,
                      request.minutes, request.minutes / 60, request.minutes % 60);
    _requests.push_back(request);
}

nlohmann::ordered_json NotificationsStandIn::Dump() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const NotificationsStandIn* standIn = engine::FindObjectOfType<NotificationsStandIn>();
    if (!standIn) return list;
    for (const Request& request : standIn->_requests) {
        list.push_back({{"index", request.index}, {"minutes", request.minutes}});
    }
    return list;
}

}  // namespace game
