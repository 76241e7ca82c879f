#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/PoolEvent.h"
#include "game/foundation/Response.h"

namespace game {

// Runs its response with the raised record whenever its pool channel is raised, while it
// is enabled.
class PoolEventListener : public engine::ComponentOf<PoolEventListener> {
public:
    PoolEventListener() = default;
    PoolEventListener(engine::Ref<PoolEvent> event, Response<const PooledObjectProperties&> onRaised)
        : Event(std::move(event)), response(std::move(onRaised)) {}

    engine::Ref<PoolEvent> Event;
    Response<const PooledObjectProperties&> response;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised(const PooledObjectProperties& properties) { Invoke(response, properties); }
};

}  // namespace game
