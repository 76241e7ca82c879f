#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/Response.h"

namespace game {

// Runs its response whenever its channel is raised, while it is enabled.
class GameEventListener : public engine::ComponentOf<GameEventListener> {
public:
    GameEventListener() = default;
    GameEventListener(engine::Ref<GameEvent> event, Response<> onRaised)
        : Event(std::move(event)), response(std::move(onRaised)) {}

    engine::Ref<GameEvent> Event;
    Response<> response;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised() { Invoke(response); }
};

}  // namespace game
