#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button. onClick holds the configured responses, run in order on each click.
class Button final : public ComponentOf<Button, Selectable> {
public:
    Event<>& onClick() { return onClick_; }
    const Event<>& onClick() const { return onClick_; }

    void OnPointerClick(const PointerEventData& event) override;

private:
    Event<> onClick_;
};

}  // namespace engine
