#include "game/ui/ButtonUi.h"

#include "engine/ui/Button.h"

namespace game {

void ButtonUi::Awake() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button->onClick().Add(engine::Action<>(this, &ButtonUi::Pressed));
    }
}

void ButtonUi::Action() { ButtonFunction(); }

}  // namespace game
