#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// What the 3D and the 2D physics worlds share in telling their colliders about contacts:
// which pairs are new or gone since the step before, and the delivery of each event to both
// of its colliders.
class ContactEvents {
public:
    // Walks the pairs touching after this step and after the one before, both sorted by
    // (firstId, secondId): `added` for each pair only in `now`, `gone` for each only in
    // `before`, in that sorted order.
    template <class Pair, class Added, class Gone>
    static void Compare(const std::vector<Pair>& now, const std::vector<Pair>& before, Added added, Gone gone) {
        std::size_t n = 0;
        std::size_t b = 0;
        while (n < now.size() || b < before.size()) {
            const Pair* current = n < now.size() ? &now[n] : nullptr;
            const Pair* previous = b < before.size() ? &before[b] : nullptr;
            if (current && previous && current->firstId == previous->firstId && current->secondId == previous->secondId) {
                ++n;
                ++b;
                continue;
            }
            const bool currentFirst = current && (!previous || current->firstId < previous->firstId ||
                                                  (current->firstId == previous->firstId &&
                                                   current->secondId < previous->secondId));
            if (currentFirst) {
                added(*current);
                ++n;
            } else {
                gone(*previous);
                ++b;
            }
        }
    }

    // Tells each event to its first collider, then to its second with the normal and the
    // relative velocity turned round. Each side is asked at the moment of its call: an
    // earlier callback may have disabled, deactivated or destroyed either collider, and a
    // collider that left the world has no more contacts to report.
    template <class Event, class ToOneSide>
    static void Deliver(const std::vector<Event>& events, ToOneSide deliver) {
        for (const Event& event : events) {
            if (!Live(event.first) || !Live(event.second)) continue;
            deliver(event, event.first, event.second, event.normalToFirst, event.secondRelativeToFirst);
            if (!Live(event.first) || !Live(event.second)) continue;
            deliver(event, event.second, event.first, -event.normalToFirst, -event.secondRelativeToFirst);
        }
    }

    template <class ColliderRef>
    static bool Live(const ColliderRef& collider) {
        return collider && collider->IsActiveAndEnabled();
    }
};

}  // namespace engine
